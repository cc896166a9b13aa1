#include "ThumbnailBatches.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>

namespace {
// Threads making thumbnails at once: each keeps the last picture it loaded for the next
// one, so their number bounds the memory a first listing takes.
constexpr int MakingThreads = 4;
constexpr qsizetype Batch = 64;
} // namespace

ThumbnailBatches::ThumbnailBatches() {
    makers_.setMaxThreadCount(std::min(QThread::idealThreadCount(), MakingThreads));
}

void ThumbnailBatches::Run(const QStringList& pictures, const Make& make, const Take& take,
                           const Count& count) {
    QElapsedTimer sinceCount;
    sinceCount.start();
    const auto tell = [&](qsizetype done) {
        count(done, pictures.size());
        sinceCount.restart();
    };
    for (qsizetype first = 0; first < pictures.size(); first += Batch) {
        const QStringList batch = pictures.mid(first, Batch);
        QFuture<QImage> made = QtConcurrent::mapped(&makers_, batch, make);
        // The pool makes this batch alone: waiting for it is waiting for the batch.
        while (!makers_.waitForDone(CountEveryMs))
            tell(first + made.progressValue());
        made.waitForFinished();
        for (qsizetype i = 0; i < batch.size(); ++i)
            take(batch[i], made.resultAt(i));
        // Batches read from the cache come fast: the count is told as often as while they
        // are made, and once the book is done.
        const qsizetype done = first + batch.size();
        if (done == pictures.size() || sinceCount.elapsed() >= CountEveryMs)
            tell(done);
    }
}
