#include "ThumbnailBatches.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// While one picture takes long, the caller is told the count again and again, so that
// its window can repaint; the thumbnails come in the book's order, and the count ends at
// the book's size.
TEST(ThumbnailBatches, TheCountIsToldWhileAPictureTakesLong) {
    QStringList pictures;
    for (int i = 0; i < 150; ++i)
        pictures << QString::number(i);
    std::atomic<int> told{0};
    const auto make = [&told](const QString& picture) {
        // The 70th picture is made only once the count has been told three times more.
        if (picture == QLatin1String("70")) {
            const int from = told.load();
            while (told.load() < from + 3)
                QThread::yieldCurrentThread();
        }
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(qRgb(picture.toInt(), 0, 0));
        return image;
    };
    QStringList taken;
    std::vector<qsizetype> counts;
    ThumbnailBatches().Run(
        pictures, make,
        [&](const QString& picture, const QImage& image) {
            EXPECT_EQ(qRed(image.pixel(0, 0)), picture.toInt());
            taken << picture;
        },
        [&](qsizetype done, qsizetype total) {
            EXPECT_EQ(total, 150);
            counts.push_back(done);
            ++told;
        });
    EXPECT_EQ(taken, pictures);
    ASSERT_FALSE(counts.empty());
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(counts.back(), 150);
    // Told within the batch of the slow picture, before it was made.
    EXPECT_GE(std::count_if(counts.begin(), counts.end(),
                            [](qsizetype done) { return done >= 64 && done < 128; }),
              3);
}

} // namespace
