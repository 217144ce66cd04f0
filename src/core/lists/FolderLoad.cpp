#include "lists/FolderLoad.h"

#include "lists/FolderScan.h"
#include "lists/ListLine.h"
#include "tags/TID3v1.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// Enough requests in flight to keep a disk's queue busy on a cold cache; on a warm one the extra
// threads only wait.
constexpr unsigned kReaders = 8;
// Small batches share a big folder among the readers.
constexpr std::size_t kBatchSize = 64;

// The walk's files in walk order, in batches that the readers take in turn and turn into lines in
// place. A deque keeps every batch where it is while later ones are added.
class BatchQueue {
public:
    void add(std::vector<std::string> batch) {
        {
            const std::lock_guard lock(mutex_);
            batches_.push_back(std::move(batch));
        }
        ready_.notify_one();
    }

    void close() {
        {
            const std::lock_guard lock(mutex_);
            closed_ = true;
        }
        ready_.notify_all();
    }

    // The next batch to read, or nullptr once the walk is done and every batch taken.
    std::vector<std::string>* next() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return taken_ < batches_.size() || closed_; });
        return taken_ < batches_.size() ? &batches_[taken_++] : nullptr;
    }

    std::vector<std::string> joined() {
        std::size_t total = 0;
        for (const auto& batch : batches_)
            total += batch.size();
        std::vector<std::string> all;
        all.reserve(total);
        for (auto& batch : batches_)
            std::move(batch.begin(), batch.end(), std::back_inserter(all));
        return all;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::vector<std::string>> batches_;
    std::size_t taken_ = 0;
    bool closed_ = false;
};

} // namespace

FolderLoad::FolderLoad(std::string folder, std::string mask)
    : folder_(std::move(folder)), mask_(std::move(mask)) {}

std::optional<std::vector<std::string>> FolderLoad::run() {
    BatchQueue queue;
    const auto read = [&] {
        TID3v1 tag;
        while (std::vector<std::string>* batch = queue.next()) {
            for (std::string& entry : *batch) {
                if (cancelled_)
                    break;
                entry = MakeListLine(entry, tag);
            }
            read_ += batch->size();
        }
    };
    std::vector<std::jthread> readers;
    for (unsigned i = 0; i < kReaders; ++i)
        readers.emplace_back(read);
    // Files of small folders are gathered into full batches: a hand-over per folder would wake a
    // reader per album.
    std::vector<std::string> pending;
    leftOut_ = WalkFolder(folder_, mask_, [&](std::vector<std::string>&& files) {
        found_ += files.size();
        pending.insert(pending.end(), std::make_move_iterator(files.begin()),
                       std::make_move_iterator(files.end()));
        auto from = pending.begin();
        for (; pending.end() - from >= std::ptrdiff_t(kBatchSize); from += kBatchSize)
            queue.add({std::make_move_iterator(from), std::make_move_iterator(from + kBatchSize)});
        pending.erase(pending.begin(), from);
        return !cancelled_;
    });
    if (!pending.empty())
        queue.add(std::move(pending));
    queue.close();
    readers.clear();
    if (cancelled_)
        return std::nullopt;
    return queue.joined();
}
