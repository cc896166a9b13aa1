// The memory colouring takes: random play on the largest pages the program takes stays
// within what the program promises, and a large page's memory is given back when a small
// page follows it.
#include "ColouringPages.h"
#include "MainWindowFixture.h"

#include <QFile>
#include <iostream>
#include <random>

namespace {

// The process's resident memory now, or at its peak, in megabytes.
double Megabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

} // namespace

class MemoryTest : public MainWindowTest {
protected:
    QString Save(const QImage& image, const char* name, int quality = -1) {
        const QString path = folder.filePath(QStringLiteral("books/Test/") + QLatin1String(name));
        EXPECT_TRUE(image.save(path, nullptr, quality)) << name;
        return path;
    }

    // Strokes with every tool at random places, undos among them, as a child plays.
    void Play(std::mt19937& random, int strokes) {
        const int w = main.P->ScaleWidth(), h = main.P->ScaleHeight();
        std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1), tool(0, 2), step(-60, 60),
            undo(0, 5);
        for (int s = 0; s < strokes; ++s) {
            SelectTool(tool(random));
            float x = float(px(random)), y = float(py(random));
            main.P_MouseDown(1, 0, x, y);
            for (int m = 0; m < 8; ++m) {
                x = std::clamp(x + float(step(random)), 0.f, float(w));
                y = std::clamp(y + float(step(random)), 0.f, float(h));
                main.P_MouseMove(1, 0, x, y);
            }
            main.P_MouseUp(1, 0, x, y);
            if (undo(random) == 0 && main.c[2]->Enabled())
                main.c_Click(2);
        }
    }
};

TEST_F(MemoryTest, RandomPlayOnTheLargestPagesStaysWithinThePromiseAndASmallPageGivesItBack) {
    const QSize large(2000, 2000);
    const QString pages[] = {
        Save(fixtures::GrainScan(large, 32, 4), "grain.png"),
        Save(fixtures::PhotographedPage(large, 4), "photographed.jpg", 80),
        Save(fixtures::BlackAndWhitePage(large, 4), "bw.bmp"),
    };
    std::mt19937 random(7);
    for (const QString& page : pages) {
        ASSERT_TRUE(StartMainWindow(main, page));
        Play(random, 12);
    }
    const double peak = Megabytes("VmHWM:");
    const double afterLarge = Megabytes("VmRSS:");
    ASSERT_TRUE(
        StartMainWindow(main, Save(fixtures::BlackAndWhitePage(QSize(750, 480), 3), "small.bmp")));
    Play(random, 4);
    const double afterSmall = Megabytes("VmRSS:");
    std::cout << "peak " << peak << " MB, " << afterLarge << " MB on a large page, " << afterSmall
              << " MB after a small one\n";
    EXPECT_LT(peak, 300);
    EXPECT_LT(afterSmall, afterLarge / 2);
}
