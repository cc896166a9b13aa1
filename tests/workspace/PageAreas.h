#pragma once

#include "MainWindowFixture.h"

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <algorithm>
#include <vector>

// The areas of a page as its line mask (black on the lines) draws them.
namespace page_areas {

// The areas of the mask, 4-connected; each pixel's number, -1 on the lines.
inline std::vector<int> Areas(const QImage& mask, int& count) {
    const int width = mask.width(), height = mask.height();
    std::vector<int> area(size_t(width * height), -1);
    count = 0;
    for (int y0 = 0; y0 < height; ++y0) {
        for (int x0 = 0; x0 < width; ++x0) {
            if (qGray(mask.pixel(x0, y0)) == 0 || area[size_t(y0 * width + x0)] >= 0)
                continue;
            std::vector<QPoint> stack{{x0, y0}};
            area[size_t(y0 * width + x0)] = count;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (const QPoint n :
                     {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (!mask.rect().contains(n) || qGray(mask.pixel(n)) == 0 ||
                        area[size_t(n.y() * width + n.x())] >= 0)
                        continue;
                    area[size_t(n.y() * width + n.x())] = count;
                    stack.push_back(n);
                }
            }
            ++count;
        }
    }
    return area;
}

// A point deep inside area `a`: the one nearest its middle among those furthest from its
// lines.
inline QPoint StartIn(const std::vector<int>& area, int width, int height, int a) {
    for (int r = 6; r >= 0; --r) {
        double cx = 0, cy = 0;
        long n = 0;
        std::vector<QPoint> deep;
        for (int y = r; y < height - r; ++y) {
            for (int x = r; x < width - r; ++x) {
                bool inside = true;
                for (int dy = -r; dy <= r && inside; ++dy)
                    for (int dx = -r; dx <= r && inside; ++dx)
                        inside = area[size_t((y + dy) * width + x + dx)] == a;
                if (inside) {
                    deep.push_back({x, y});
                    cx += x;
                    cy += y;
                    ++n;
                }
            }
        }
        if (deep.empty())
            continue;
        const QPointF middle(cx / double(n), cy / double(n));
        return *std::min_element(deep.begin(), deep.end(), [&](QPoint p, QPoint q) {
            return QLineF(p, middle).length() < QLineF(q, middle).length();
        });
    }
    return {};
}

// A zig-zag over the whole page, so that every pixel the area allows is painted.
inline std::vector<QPointF> Sweep(QPointF start, int width, int height) {
    std::vector<QPointF> path{start};
    for (int row = 0, y = 0; y <= height; ++row, y += 24)
        for (int i = 0; i <= width; i += 20)
            path.push_back({double(row % 2 ? width - i : i), double(y)});
    return path;
}

} // namespace page_areas

// The main window opening pages saved in its test book and painting strokes on them.
class PageTest : public MainWindowTest {
protected:
    QString Save(const QImage& image, const QString& name, int quality = -1) {
        const QString path = folder.filePath(QStringLiteral("books/Test/") + name);
        EXPECT_TRUE(image.save(path, nullptr, quality)) << name.toStdString();
        return path;
    }

    // Opens the page afresh and paints a stroke with the tool along `path`. Returns the
    // canvas before and after.
    std::pair<QImage, QImage> Paint(const QString& page, const std::vector<QPointF>& path,
                                    int tool = 1) {
        main.CurrentPicture.clear();
        QDir(folder.filePath(QStringLiteral("colored pictures"))).removeRecursively();
        EXPECT_TRUE(StartMainWindow(main, page));
        SelectTool(tool);
        main.SetCurrentColour({40, 160, 220});
        platform::SeedRandom(3);
        const QImage before = Canvas();
        main.P_MouseDown(1, 0, float(path.front().x()), float(path.front().y()));
        for (const QPointF& p : path)
            main.P_MouseMove(1, 0, float(p.x()), float(p.y()));
        main.P_MouseUp(1, 0, float(path.back().x()), float(path.back().y()));
        return {before, Canvas()};
    }
};
