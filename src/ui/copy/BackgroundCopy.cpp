#include "copy/BackgroundCopy.h"

#include <QEventLoop>
#include <thread>

CopyResult BackgroundCopy::run(const std::string& source, const std::string& targetFolder) {
    if (stopped_)
        return CopyResult::Stopped;
    QEventLoop loop;
    CopyResult result = CopyResult::Failed;
    std::thread worker([&] {
        result = CopyFileTo(source, targetFolder, [this](std::int64_t copied) {
            copied_.store(copied, std::memory_order_relaxed);
            return !stopped_;
        });
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The loop may also have been ended by the program quitting; the file is finished first.
    worker.join();
    copied_ = 0;
    return result;
}
