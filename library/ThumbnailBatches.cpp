#include "ThumbnailBatches.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {
// Threads making thumbnails at once: each keeps the last picture it loaded for the next
// one, so their number bounds the memory a first listing takes.
constexpr int MakingThreads = 4;
constexpr qsizetype Batch = 64;
} // namespace

ThumbnailBatches::ThumbnailBatches() {
    // One more in place of the caller, which waits and counts while they work.
    makers_.setMaxThreadCount(std::min(QThread::idealThreadCount(), MakingThreads) + 1);
}

void ThumbnailBatches::Run(const QStringList& pictures, const Make& make, const Take& take,
                           const Count& count) {
    // How many of the batch are made, told to the waiting caller as each is.
    std::mutex lock;
    std::condition_variable madeOne;
    qsizetype made = 0;
    const auto makeAndTell = [&](const QString& picture) {
        QImage thumbnail = make(picture);
        {
            const std::lock_guard<std::mutex> hold(lock);
            ++made;
        }
        madeOne.notify_one();
        return thumbnail;
    };
    QElapsedTimer sinceCount;
    sinceCount.start();
    const auto tell = [&](qsizetype done) {
        count(done, pictures.size());
        sinceCount.restart();
    };
    for (qsizetype first = 0; first < pictures.size(); first += Batch) {
        const QStringList batch = pictures.mid(first, Batch);
        made = 0;
        QFuture<QImage> thumbnails = QtConcurrent::mapped(&makers_, batch, makeAndTell);
        for (;;) {
            std::unique_lock<std::mutex> hold(lock);
            if (madeOne.wait_for(hold, std::chrono::milliseconds(CountEveryMs),
                                 [&] { return made == batch.size(); }))
                break;
            const qsizetype done = first + made;
            hold.unlock();
            tell(done);
        }
        thumbnails.waitForFinished();
        for (qsizetype i = 0; i < batch.size(); ++i)
            take(batch[i], thumbnails.resultAt(i));
        // Batches read from the cache come fast: the count is told as often as while they
        // are made, and once the book is done.
        const qsizetype done = first + batch.size();
        if (done == pictures.size() || sinceCount.elapsed() >= CountEveryMs)
            tell(done);
    }
}
