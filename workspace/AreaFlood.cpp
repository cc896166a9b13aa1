#include "AreaFlood.h"

#include "FloodFill.h"

#include <algorithm>

namespace StrokeArea {
namespace {

using platform::ColourDistance;
constexpr uint32_t Rgb = 0xFFFFFFu;
// How far a block's colour may move from the colour it started from: half a step a pixel,
// well above paper shaded across a page and far below a line's slope.
constexpr int Drift = 4;
// Pixels a block's colour is worth before the block's own pixels count.
constexpr int BaseWeight = 16;
// The radius round a pixel in which the line's colour is looked for: far enough to find the
// line beside the ringing of a compressed page; for the seam, near enough not to find the
// paper beyond a line.
constexpr int LineRadius = 3;
constexpr int SeamRadius = 2;
// The anti-aliased seam along a line is taken up to this many pixels from the flooded
// area, while its pixels lie within two fifths of the way from the area's colour to the
// line's.
constexpr int SeamWidth = 3;
constexpr int DarkLine = 150;
// Specks enclosed by the area of at most this many pixels are noise and belong to it.
constexpr int SpeckSize = 16;

constexpr QPoint Steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

int Channel(uint32_t rgb, int c) {
    return int((rgb >> (16 - 8 * c)) & 0xFFu);
}

} // namespace

AreaFlood::AreaFlood(QImage& image, uint32_t key, const Judgement& judgement)
    : bits_(reinterpret_cast<uint32_t*>(image.bits())), stride_(int(image.bytesPerLine() / 4)),
      width_(image.width()), height_(image.height()), blocksWide_((image.width() + 7) / 8),
      key_(key & Rgb), judgement_(judgement), state_(size_t(width_) * size_t(height_), Unknown),
      blocks_(size_t(blocksWide_) * size_t((height_ + 7) / 8)), left_(width_), right_(-1),
      top_(height_), bottom_(-1) {}

uint32_t AreaFlood::RefAt(int x, int y, uint32_t from) {
    Block& block = BlockAt(x, y);
    if (!block.entered) {
        block.entered = true;
        block.base = block.ref = from & Rgb;
    }
    return block.ref;
}

int AreaFlood::Furthest(int x, int y, uint32_t ref, int radius) const {
    int furthest = 0;
    for (int ny = std::max(y - radius, 0); ny <= std::min(y + radius, height_ - 1); ++ny) {
        for (int nx = std::max(x - radius, 0); nx <= std::min(x + radius, width_ - 1); ++nx) {
            const uint32_t pixel = Pixel(nx, ny) & Rgb;
            if (pixel != key_)
                furthest = std::max(furthest, ColourDistance(pixel, ref));
        }
    }
    return furthest;
}

bool AreaFlood::Judge(int x, int y, uint32_t from) {
    uint8_t& state = state_[Index(x, y)];
    if (state != Unknown)
        return state == Joins;
    const uint32_t ref = RefAt(x, y, from);
    const uint32_t pixel = Pixel(x, y) & Rgb;
    const int d = pixel == ref ? 0 : ColourDistance(pixel, ref);
    if (d <= judgement_.grain ||
        (d <= judgement_.most && 4 * d <= Furthest(x, y, ref, LineRadius))) {
        state = Joins;
        return true;
    }
    state = Stopped;
    edge_.push_back({x, y});
    return false;
}

void AreaFlood::Take(int x, int y) {
    state_[Index(x, y)] = Taken;
    uint32_t& pixel = bits_[size_t(y) * size_t(stride_) + size_t(x)];
    Block& block = BlockAt(x, y);
    const uint32_t rgb = pixel & Rgb;
    if (block.entered && (rgb == block.ref || ColourDistance(rgb, block.ref) <= judgement_.grain)) {
        for (int c = 0; c < 3; ++c)
            block.sum[c] += Channel(rgb, c);
        if (++block.count % BaseWeight == 0) {
            uint32_t ref = 0;
            for (int c = 0; c < 3; ++c) {
                const int base = Channel(block.base, c);
                const int weight = BaseWeight + block.count;
                const int mean = (base * BaseWeight + block.sum[c] + weight / 2) / weight;
                ref = ref << 8 | uint32_t(std::clamp(mean, base - Drift, base + Drift));
            }
            block.ref = ref;
        }
    }
    pixel = 0xFF000000u | key_;
    left_ = std::min(left_, x);
    right_ = std::max(right_, x);
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y);
}

void AreaFlood::Fill(int x, int y, uint32_t area) {
    struct Seed {
        int x, y;
        uint32_t from;
    };
    std::vector<Seed> seeds{{x, y, area & Rgb}};
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        if (!Judge(seed.x, seed.y, seed.from))
            continue;
        Take(seed.x, seed.y);
        int x0 = seed.x, x1 = seed.x;
        while (x0 > 0 && Judge(x0 - 1, seed.y, BlockAt(x0, seed.y).ref))
            Take(--x0, seed.y);
        while (x1 + 1 < width_ && Judge(x1 + 1, seed.y, BlockAt(x1, seed.y).ref))
            Take(++x1, seed.y);
        // One seed for every run of joining pixels above and below the span.
        for (const int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < 0 || ny >= height_)
                continue;
            bool inRun = false;
            for (int i = x0; i <= x1; ++i) {
                const uint32_t from = BlockAt(i, seed.y).ref;
                const bool in = Judge(i, ny, from);
                if (in && !inRun)
                    seeds.push_back({i, ny, from});
                inRun = in;
            }
        }
    }
}

// Whether a pixel `d` from the area's colour lies within the seam: two fifths of the way to
// the line's colour beside it, five twelfths beside a dark line, whose seam compression
// and noise blur more widely.
bool AreaFlood::Seam(int d, int x, int y, uint32_t ref) const {
    if (5 * d >= 2 * 255)
        return false; // never seam, whatever the line: the search is left out
    const int line = Furthest(x, y, ref, SeamRadius);
    return line >= DarkLine ? 12 * d < 5 * line : 5 * d < 2 * line;
}

// The seam: from the pixels that stopped the flood, outwards while each pixel lies further
// from the area's colour than the one before and not past two fifths of the way to the
// line's colour. A line's middle is never taken, so the seam cannot lead through a line.
// Returns the pixels of the flood's edge that were not taken.
std::vector<QPoint> AreaFlood::TakeSeam() {
    struct Step {
        QPoint p;
        uint32_t ref;
    };
    std::vector<Step> ring, next;
    for (const QPoint p : edge_)
        ring.push_back({p, BlockAt(p.x(), p.y()).ref});
    std::vector<QPoint> left;
    for (int step = 0; step < SeamWidth && !ring.empty(); ++step) {
        next.clear();
        for (const Step& s : ring) {
            const int x = s.p.x(), y = s.p.y();
            uint8_t& state = state_[Index(x, y)];
            if (state == Taken || (state == NotSeam && step > 0))
                continue;
            const int d = ColourDistance(Pixel(x, y), s.ref);
            if (state == NotSeam || !Seam(d, x, y, s.ref)) {
                state = NotSeam;
                if (step == 0)
                    left.push_back(s.p);
                continue;
            }
            RefAt(x, y, s.ref);
            Take(x, y);
            for (const QPoint o : Steps) {
                const QPoint n = s.p + o;
                if (n.x() < 0 || n.y() < 0 || n.x() >= width_ || n.y() >= height_)
                    continue;
                const uint8_t ns = state_[Index(n.x(), n.y())];
                if (ns != Taken && ns != NotSeam && ColourDistance(Pixel(n.x(), n.y()), s.ref) > d)
                    next.push_back({n, s.ref});
            }
        }
        ring.swap(next);
    }
    return left;
}

// Specks: a few pixels enclosed by the area, not as far from its colour as a line, are
// grains of noise and belong to the area. A run of pixels found to be more than a speck
// stays known as such, so no pixel is explored twice.
void AreaFlood::TakeSpecks(const std::vector<QPoint>& candidates) {
    std::vector<QPoint> speck, stack;
    for (const QPoint start : candidates) {
        const uint8_t first = state_[Index(start.x(), start.y())];
        if (first == Taken || first == NotSpeck)
            continue;
        speck.clear();
        stack.assign(1, start);
        bool enclosed = true;
        while (!stack.empty() && enclosed) {
            const QPoint p = stack.back();
            stack.pop_back();
            uint8_t& state = state_[Index(p.x(), p.y())];
            if (state == Taken || state == InSpeck)
                continue;
            const Block& block = BlockAt(p.x(), p.y());
            if (state == NotSpeck || !block.entered || int(speck.size()) == SpeckSize ||
                ColourDistance(Pixel(p.x(), p.y()), block.ref) > judgement_.speck) {
                state = NotSpeck;
                enclosed = false;
                break;
            }
            state = InSpeck;
            speck.push_back(p);
            for (const QPoint o : Steps) {
                const QPoint n = p + o;
                if (n.x() >= 0 && n.y() >= 0 && n.x() < width_ && n.y() < height_)
                    stack.push_back(n);
            }
        }
        for (const QPoint p : speck) {
            if (enclosed)
                Take(p.x(), p.y());
            else
                state_[Index(p.x(), p.y())] = NotSpeck;
        }
    }
}

QRect AreaFlood::Run(int x, int y, uint32_t area) {
    // The start belongs to its area whatever its own colour.
    RefAt(x, y, area);
    state_[Index(x, y)] = Joins;
    Fill(x, y, area);
    TakeSpecks(TakeSeam());
    if (right_ < left_)
        return {};
    return QRect(QPoint(left_, top_), QPoint(right_, bottom_));
}

} // namespace StrokeArea
