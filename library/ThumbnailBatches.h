#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <functional>

// The thumbnails of a book's pictures, made on a few threads a batch at a time, so that a
// large book holds a batch of thumbnails at a time rather than all of them, and handed
// over in the book's order. While a batch is made the caller is told, at least every
// tenth of a second, how many of the book's thumbnails are done, so that its window can
// count and repaint while a big book is read.
class ThumbnailBatches {
public:
    using Make = std::function<QImage(const QString& picture)>;
    using Take = std::function<void(const QString& picture, const QImage& thumbnail)>;
    using Count = std::function<void(qsizetype done, qsizetype total)>;

    // The threads end with the object, and with them the pictures they keep for the next
    // one.
    ThumbnailBatches();

    // Makes the thumbnail of every picture with `make` and gives each to `take`, in order;
    // `count` is told how many are done while they are made, and when all are.
    void Run(const QStringList& pictures, const Make& make, const Take& take, const Count& count);

    // How often at least a caller is told the count while a batch is made.
    static constexpr int CountEveryMs = 100;

private:
    QThreadPool makers_;
};
