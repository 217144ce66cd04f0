#include "copy/BackgroundCopy.h"

#include <QEventLoop>
#include <thread>

CopyResult BackgroundCopy::run(const std::string& source, const std::string& targetFolder) {
    if (stopped_)
        return CopyResult::Stopped;
    QEventLoop loop;
    CopyResult result = CopyResult::Failed;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        result = CopyFileTo(source, targetFolder, [this](std::int64_t copied) {
            copied_.store(copied, std::memory_order_relaxed);
            return !stopped_;
        });
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // Only the program quitting ends the loop early; then the copy stops as at Esc.
    if (!finished)
        stop();
    worker.join();
    copied_ = 0;
    return result;
}
