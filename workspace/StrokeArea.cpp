#include "StrokeArea.h"

#include "AreaFlood.h"
#include "FloodFill.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace StrokeArea {
namespace {

using platform::ColourDistance;
constexpr uint32_t Rgb = 0xFFFFFFu;
// A line is darker than the paper beside it by at least this much on some channel.
constexpr int LineLift = 24;
// The reach of the window round a start in which a line is looked for.
constexpr int Window = 10;
// A run of pixels whose middle lies further than this from its sides, in thirds of a
// pixel, is an area: lines are at most about ten pixels across.
constexpr int LineHalfWidth = 15;
// Above this grain a page is looked at in the means of its pixels.
constexpr int GrainyPage = 12;
// On a grainy page a line runs at least this far from a start on it; a grain of noise does
// not. On a clean page the darker dot under the pointer is a piece of a line however short.
constexpr int LineReach = 7;
// How far round a start a line's width is measured.
constexpr int Near = 3;

uint32_t At(const QImage& image, int x, int y) {
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x] & Rgb;
}

bool Ink(uint32_t pixel) {
    return qRed(pixel) <= InkLevel && qGreen(pixel) <= InkLevel && qBlue(pixel) <= InkLevel;
}

// By how much `other` is lighter than `pixel` on the channel where it gains most.
int Lift(uint32_t pixel, uint32_t other) {
    return std::max(
        {qRed(other) - qRed(pixel), qGreen(other) - qGreen(pixel), qBlue(other) - qBlue(pixel)});
}

QRect Around(const QImage& image, int x, int y, int r) {
    return QRect(QPoint(x - r, y - r), QPoint(x + r, y + r)) & image.rect();
}

// The grain of the page round (x, y), from the middle difference between neighbours: a
// clean drawing has none, a scan as much as its noise. The window stays whole at the
// page's edge: cut short there, a line beside the edge would fill half of it.
Judgement JudgementAt(const QImage& image, int x, int y) {
    constexpr int Side = 17;
    const QRect window =
        QRect(std::clamp(x - Side / 2, 0, std::max(image.width() - Side, 0)),
              std::clamp(y - Side / 2, 0, std::max(image.height() - Side, 0)), Side, Side) &
        image.rect();
    std::vector<int> steps;
    for (int ny = window.top(); ny <= window.bottom(); ++ny)
        for (int nx = window.left(); nx < window.right(); ++nx)
            steps.push_back(ColourDistance(At(image, nx, ny), At(image, nx + 1, ny)));
    Judgement judgement;
    if (!steps.empty()) {
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() / 2), steps.end());
        judgement.grain = std::clamp(4 * steps[steps.size() / 2], 12, 64);
        // Grain as strong as that hides lines lighter than a third of the way to black
        // anyway: such a page is judged as scans always were.
        if (judgement.grain > GrainyPage)
            judgement.grain = std::max(judgement.grain, Tolerance);
    }
    judgement.most = std::max(Tolerance, judgement.grain);
    judgement.speck = std::clamp(2 * judgement.grain, 80, 128);
    return judgement;
}

// The middle colour, channel by channel, of the pixels within two of (x, y).
uint32_t Median(const QImage& image, int x, int y) {
    const QRect window = Around(image, x, y, 2);
    std::array<std::vector<int>, 3> channels;
    for (int ny = window.top(); ny <= window.bottom(); ++ny) {
        for (int nx = window.left(); nx <= window.right(); ++nx) {
            const uint32_t pixel = At(image, nx, ny);
            channels[0].push_back(qRed(pixel));
            channels[1].push_back(qGreen(pixel));
            channels[2].push_back(qBlue(pixel));
        }
    }
    for (auto& c : channels)
        std::nth_element(c.begin(), c.begin() + long(c.size() / 2), c.end());
    const size_t m = channels[0].size() / 2;
    return uint32_t(qRgb(channels[0][m], channels[1][m], channels[2][m])) & Rgb;
}

// The mean of the pixels within `r` of (x, y) that lie within `tolerance` of `colour`.
uint32_t MeanNear(const QImage& image, int x, int y, int r, uint32_t colour, int tolerance) {
    const QRect window = Around(image, x, y, r);
    int sum[3] = {0, 0, 0}, n = 0;
    for (int ny = window.top(); ny <= window.bottom(); ++ny) {
        for (int nx = window.left(); nx <= window.right(); ++nx) {
            const uint32_t pixel = At(image, nx, ny);
            if (ColourDistance(pixel, colour) > tolerance)
                continue;
            sum[0] += qRed(pixel);
            sum[1] += qGreen(pixel);
            sum[2] += qBlue(pixel);
            ++n;
        }
    }
    if (n == 0)
        return colour;
    return uint32_t(qRgb((sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n)) & Rgb;
}

int CountNear(const QImage& image, int x, int y, int r, uint32_t colour, int tolerance) {
    const QRect window = Around(image, x, y, r);
    int n = 0;
    for (int ny = window.top(); ny <= window.bottom(); ++ny)
        for (int nx = window.left(); nx <= window.right(); ++nx)
            n += ColourDistance(At(image, nx, ny), colour) <= tolerance ? 1 : 0;
    return n;
}

// The colour that at least a third of the pixels within two of (x, y) hold exactly, if any.
std::optional<uint32_t> Commonest(const QImage& image, int x, int y) {
    const QRect window = Around(image, x, y, 2);
    std::vector<uint32_t> pixels;
    for (int ny = window.top(); ny <= window.bottom(); ++ny)
        for (int nx = window.left(); nx <= window.right(); ++nx)
            pixels.push_back(At(image, nx, ny));
    std::sort(pixels.begin(), pixels.end());
    std::optional<uint32_t> commonest;
    long most = (long(pixels.size()) + 2) / 3 - 1;
    for (auto i = pixels.begin(); i != pixels.end();) {
        const auto run = std::upper_bound(i, pixels.end(), *i);
        if (run - i > most) {
            most = run - i;
            commonest = *i;
        }
        i = run;
    }
    return commonest;
}

// The start's colour, unless the start is a grain of noise in the colour round it.
uint32_t StartColour(const QImage& image, int x, int y, const Judgement& judgement) {
    const uint32_t pixel = At(image, x, y);
    const uint32_t median = Median(image, x, y);
    return ColourDistance(pixel, median) <= judgement.grain ? median : pixel;
}

// Whether the run of pixels of the start's colour within the window round (x, y) is a
// line: no wider than a line, running on from the start, with lighter pixels beside it.
bool RunIsLine(const QImage& image, int x, int y, uint32_t colour, const Judgement& judgement,
               bool grainy) {
    const QRect window = Around(image, x, y, Window);
    int lightest = 0;
    for (int ny = window.top(); ny <= window.bottom(); ++ny)
        for (int nx = window.left(); nx <= window.right(); ++nx)
            lightest = std::max(lightest, Lift(colour, At(image, nx, ny)));
    const int lighter = std::max(LineLift, judgement.grain);
    if (lightest <= lighter)
        return false; // nothing round it is lighter: the paper itself
    // The line as the file means it: the pixels at least half way from the paper to it.
    const int tolerance = std::max(lightest / 2, judgement.grain);

    const int w = window.width(), h = window.height();
    auto index = [&](int nx, int ny) {
        return size_t((ny - window.top()) * w + nx - window.left());
    };
    std::vector<uint8_t> run(size_t(w * h), 0);
    std::vector<QPoint> stack{{x, y}};
    run[index(x, y)] = 1;
    int reach = 0;
    bool lighterBeside = false;
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        reach = std::max(reach, std::max(std::abs(p.x() - x), std::abs(p.y() - y)));
        for (const QPoint n :
             {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
            if (!window.contains(n) || run[index(n.x(), n.y())])
                continue;
            const uint32_t pixel = At(image, n.x(), n.y());
            if (ColourDistance(pixel, colour) <= tolerance) {
                run[index(n.x(), n.y())] = 1;
                stack.push_back(n);
            } else if (Lift(colour, pixel) > lighter) {
                lighterBeside = true;
            }
        }
    }
    if (!lighterBeside || (grainy && reach < LineReach))
        return false;
    // The distance of each pixel of the run from the pixels round it that are not of the
    // run, in thirds of a pixel; beyond the window the run goes on.
    constexpr int Far = 1 << 20;
    std::vector<int> distance(run.size());
    for (size_t i = 0; i < run.size(); ++i)
        distance[i] = run[i] ? Far : 0;
    auto pass = [&](int dy, int yFrom, int yTo, int dx, int xFrom, int xTo) {
        for (int ny = yFrom; ny != yTo; ny += dy) {
            for (int nx = xFrom; nx != xTo; nx += dx) {
                int& d = distance[size_t(ny * w + nx)];
                if (d == 0)
                    continue;
                for (const auto& [ox, oy, cost] :
                     {std::array{-dx, 0, 3}, std::array{0, -dy, 3}, std::array{-dx, -dy, 4},
                      std::array{dx, -dy, 4}}) {
                    const int mx = nx + ox, my = ny + oy;
                    if (mx >= 0 && my >= 0 && mx < w && my < h)
                        d = std::min(d, distance[size_t(my * w + mx)] + cost);
                }
            }
        }
    };
    pass(1, 0, h, 1, 0, w);
    pass(-1, h - 1, -1, -1, w - 1, -1);
    // Measured round the start only, on a clean page: where lines meet, or turn a corner,
    // they are wider. A grainy page's run is full of holes round a grain, so there the
    // whole run is measured.
    const int near = grainy ? Window : Near;
    int widest = 0;
    for (int ny = std::max(y - window.top() - near, 0);
         ny <= std::min(y - window.top() + near, h - 1); ++ny)
        for (int nx = std::max(x - window.left() - near, 0);
             nx <= std::min(x - window.left() + near, w - 1); ++nx)
            if (run[size_t(ny * w + nx)])
                widest = std::max(widest, distance[size_t(ny * w + nx)]);
    return widest <= LineHalfWidth;
}

} // namespace

bool OnLine(const QImage& image, int x, int y) {
    if (!image.rect().contains(x, y))
        return true;
    Judgement judgement = JudgementAt(image, x, y);
    if (judgement.grain <= GrainyPage)
        return Ink(At(image, x, y)) ||
               RunIsLine(image, x, y, StartColour(image, x, y, judgement), judgement, false);
    // On a grainy page the line is looked for in the means of three by three pixels, in
    // which the grain is a third as strong and a line as dark as it is.
    const QRect window = Around(image, x, y, Window);
    QImage means(window.size(), QImage::Format_RGB32);
    for (int ny = window.top(); ny <= window.bottom(); ++ny) {
        for (int nx = window.left(); nx <= window.right(); ++nx)
            means.setPixel(nx - window.left(), ny - window.top(),
                           MeanNear(image, nx, ny, 1, 0, 255) | 0xFF000000u);
    }
    judgement.grain = std::max(judgement.grain / 2, 6);
    const QPoint at(x - window.left(), y - window.top());
    return RunIsLine(means, at.x(), at.y(), StartColour(means, at.x(), at.y(), judgement),
                     judgement, true);
}

QRect Flood(QImage& image, int x, int y, uint32_t key) {
    if (OnLine(image, x, y))
        return {};
    const Judgement judgement = JudgementAt(image, x, y);
    const uint32_t pixel = At(image, x, y);
    const uint32_t median = Median(image, x, y);
    // The area's colour: the mean of the pixels round the start that are close to it, so
    // that one grain under the pointer sets neither the colour nor the start.
    uint32_t area = MeanNear(image, x, y, 1, pixel, judgement.grain);
    if (ColourDistance(pixel, median) <= judgement.grain) {
        area = MeanNear(image, x, y, 2, median, judgement.grain);
    } else if (Lift(pixel, median) > judgement.grain &&
               (judgement.grain > GrainyPage ||
                CountNear(image, x, y, 1, pixel, judgement.grain) <= 2)) {
        // A dark grain alone among its neighbours: the stroke starts beside it.
        area = MeanNear(image, x, y, 2, median, judgement.grain);
        const QRect window = Around(image, x, y, 2);
        int nearest = 1 << 20;
        const int x0 = x, y0 = y;
        for (int ny = window.top(); ny <= window.bottom(); ++ny) {
            for (int nx = window.left(); nx <= window.right(); ++nx) {
                const int far = std::abs(nx - x0) + std::abs(ny - y0);
                if (far < nearest && ColourDistance(At(image, nx, ny), area) <= judgement.grain) {
                    nearest = far;
                    x = nx;
                    y = ny;
                }
            }
        }
    }
    // On a clean page the paper's own colour fills a third of the pixels round the start,
    // even where the start lies on the faint edge of a line.
    if (const auto common = Commonest(image, x, y);
        common && ColourDistance(*common, area) <= judgement.most)
        area = *common;
    // The working memory is kept for the next stroke on the page.
    static AreaScratch scratch;
    return AreaFlood(image, key, judgement, scratch).Run(x, y, area);
}

uint32_t KeyFor(const QImage& picture) {
    const QImage drawing = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<uint64_t> held(size_t(1) << 18);
    for (int y = 0; y < drawing.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(drawing.constScanLine(y));
        for (int x = 0; x < drawing.width(); ++x) {
            const uint32_t rgb = row[x] & Rgb;
            held[rgb >> 6] |= uint64_t(1) << (rgb & 63);
        }
    }
    for (uint32_t i = 0; i <= Rgb; ++i) {
        const uint32_t rgb = (0xFF0000u + i) & Rgb;
        if (rgb != 0 && rgb != Rgb && !(held[rgb >> 6] >> (rgb & 63) & 1))
            return 0xFF000000u | rgb;
    }
    return 0xFFFF0000u; // a drawing holds fewer pixels than there are colours
}

} // namespace StrokeArea
