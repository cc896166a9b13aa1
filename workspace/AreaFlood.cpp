#include "AreaFlood.h"

#include "FloodFill.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// How far from what was taken the specks' search may have gone.
constexpr int Reach = SeamWidth + SpeckSize + 1;

constexpr QPoint Steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

int Channel(uint32_t rgb, int c) {
    return int((rgb >> (16 - 8 * c)) & 0xFFu);
}

} // namespace

void AreaScratch::Fit(int width, int height) {
    const size_t pixels = size_t(width) * size_t(height);
    const size_t blockCount = size_t((width + 7) / 8) * size_t((height + 7) / 8);
    if (state.size() != pixels || state.capacity() > 2 * pixels) {
        std::vector<uint8_t>(pixels, 0).swap(state);
        std::vector<AreaBlock>(blockCount).swap(blocks);
    }
}

AreaFlood::AreaFlood(QImage& image, uint32_t key, const Judgement& judgement, AreaScratch& scratch)
    : bits_(reinterpret_cast<uint32_t*>(image.bits())), stride_(int(image.bytesPerLine() / 4)),
      width_(image.width()), height_(image.height()), blocksWide_((image.width() + 7) / 8),
      key_(key & Rgb), judgement_(judgement), state_(scratch.state), blocks_(scratch.blocks),
      left_(width_), right_(-1), top_(height_), bottom_(-1) {
    scratch.Fit(width_, height_);
}

AreaFlood::~AreaFlood() {
    // Every state and block set lies within the reach of a speck round what was taken, or
    // round the start.
    const QRect used =
        (right_ < left_ ? QRect() : QRect(QPoint(left_, top_), QPoint(right_, bottom_)))
            .adjusted(-Reach, -Reach, Reach, Reach) &
        QRect(0, 0, width_, height_);
    for (int y = used.top(); y <= used.bottom(); ++y)
        std::fill_n(state_.begin() + long(y) * width_ + used.left(), used.width(), Unknown);
    const QRect blocks(QPoint(used.left() >> 3, used.top() >> 3),
                       QPoint(used.right() >> 3, used.bottom() >> 3));
    for (int by = blocks.top(); by <= blocks.bottom(); ++by)
        std::fill_n(blocks_.begin() + long(by) * blocksWide_ + blocks.left(), blocks.width(),
                    AreaBlock());
}

uint32_t AreaFlood::RefAt(int x, int y, uint32_t from) {
    AreaBlock& block = BlockAt(x, y);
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
            const uint32_t pixel = Pixel(nx, ny);
            if (pixel != key_)
                furthest = std::max(furthest, ColourDistance(pixel, ref));
        }
    }
    return furthest;
}

inline bool AreaFlood::ClaimFour(int x, int y) {
#if defined(__SSE2__)
    AreaBlock& block = BlockAt(x, y);
    if (!block.entered)
        return false;
    uint32_t* cells = bits_ + size_t(y) * size_t(stride_) + size_t(x);
    const __m128i pixels = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells)),
                                         _mm_set1_epi32(int(Rgb)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(pixels, _mm_set1_epi32(int(key_)))) != 0)
        return false;
    // The largest channel difference of each pixel from the block's colour.
    const __m128i ref = _mm_set1_epi32(int(block.ref));
    const __m128i diff = _mm_or_si128(_mm_subs_epu8(pixels, ref), _mm_subs_epu8(ref, pixels));
    const __m128i widest = _mm_and_si128(
        _mm_max_epu8(diff, _mm_max_epu8(_mm_srli_epi32(diff, 8), _mm_srli_epi32(diff, 16))),
        _mm_set1_epi32(0xFF));
    if (_mm_movemask_epi8(_mm_cmpgt_epi32(widest, _mm_set1_epi32(judgement_.grain))) != 0)
        return false;
    // The block's colour may settle only after the last of the four, as one by one it would
    // before the next were compared.
    const __m128i equal = _mm_cmpeq_epi32(pixels, ref);
    const int same = _mm_movemask_ps(_mm_castsi128_ps(equal));
    // The count of set bits in each four-bit mask (std::popcount calls out without the
    // instruction).
    constexpr int Ones[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    const int counted = 4 - Ones[same];
    const int toSettle = 16 - block.count % 16;
    if (counted > toSettle || (counted == toSettle && (same & 8) != 0))
        return false;
    const __m128i zero = _mm_setzero_si128();
    const __m128i kept = _mm_andnot_si128(equal, pixels);
    __m128i sums = _mm_add_epi16(_mm_unpacklo_epi8(kept, zero), _mm_unpackhi_epi8(kept, zero));
    sums = _mm_add_epi16(sums, _mm_srli_si128(sums, 8));
    block.sum[0] += _mm_extract_epi16(sums, 2);
    block.sum[1] += _mm_extract_epi16(sums, 1);
    block.sum[2] += _mm_extract_epi16(sums, 0);
    block.same += 4 - counted;
    block.count += counted;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), _mm_set1_epi32(int(0xFF000000u | key_)));
    if (counted == toSettle)
        Settle(block);
    return true;
#else
    (void)x;
    (void)y;
    return false;
#endif
}

bool AreaFlood::Judge(int x, int y, int d, uint32_t ref) {
    // Only a pixel beyond the grain is judged, once, and its judgement remembered.
    uint8_t& state = StateAt(x, y);
    if (state != Unknown && state != Queued)
        return state == Joining;
    if (d <= judgement_.most && 4 * d <= Furthest(x, y, ref, LineRadius)) {
        state = Joining;
        return true;
    }
    // A grain alone in the area, a speck of one pixel, joins at once: the flood goes on
    // past it instead of leaving it for the specks.
    if (d <= judgement_.speck && Alone(x, y, ref)) {
        state = Joining;
        return true;
    }
    state = Stopped;
    edge_.push_back({x, y});
    return false;
}

bool AreaFlood::Alone(int x, int y, uint32_t ref) const {
    if (x == 0 || y == 0 || x + 1 == width_ || y + 1 == height_)
        return false;
    for (const QPoint o : Steps) {
        const uint32_t pixel = Pixel(x + o.x(), y + o.y());
        if (pixel != key_ && ColourDistance(pixel, ref) > judgement_.grain)
            return false;
    }
    return true;
}

void AreaFlood::Settle(AreaBlock& block) {
    // Now and then the block's colour becomes the mean of its pixels, the colour it came
    // with counting for a few of them.
    uint32_t ref = 0;
    const int weight = BaseWeight + block.count + block.same;
    for (int c = 0; c < 3; ++c) {
        const int base = Channel(block.base, c);
        const int mean =
            (base * BaseWeight + Channel(block.ref, c) * block.same + block.sum[c] + weight / 2) /
            weight;
        ref = ref << 8 | uint32_t(std::clamp(mean, base - Drift, base + Drift));
    }
    block.ref = ref;
}

// The pixels of exactly the area's colour, most of a drawing's area, in tight rows: each
// is compared once and marked, and each other pixel beside them is queued once for Fill.
void AreaFlood::FillExact(int x, int y, uint32_t area, std::vector<Seed>& queued) {
    const uint32_t mark = 0xFF000000u | key_;
    auto queue = [&](int qx, int qy, int fromX, int fromY) {
        uint8_t& state = StateAt(qx, qy);
        if (state == Unknown && Pixel(qx, qy) != key_) {
            state = Queued;
            queued.push_back({qx, qy, fromX, fromY});
        }
    };
    // A run of the area's colour found beside a marked run, whose row was marked from
    // `from0` to `from1`: there that row is not looked at again.
    struct Found {
        int x0, x1, y, fromY, from0, from1;
    };
    std::vector<Found> seeds{{x, x, y, -1, 0, -1}};
    // Runs of taken pixels and of the area's colour are passed over in tight loops: a seed
    // for each run of the area's colour, any other pixel queued.
    auto scan = [&](int ny, int from, int to, int sy, int x0, int x1) {
        const uint32_t* next = bits_ + size_t(ny) * size_t(stride_);
        int i = from;
        while (i <= to) {
            const uint32_t pixel = next[i] & Rgb;
            if (pixel == key_) {
                while (++i <= to && (next[i] & Rgb) == key_) {
                }
            } else if (pixel == area) {
                const int run = i;
                while (++i <= to && (next[i] & Rgb) == area) {
                }
                seeds.push_back({run, i - 1, ny, sy, x0, x1});
            } else {
                queue(i, ny, i, sy);
                ++i;
            }
        }
    };
    while (!seeds.empty()) {
        const Found seed = seeds.back();
        seeds.pop_back();
        const int sy = seed.y;
        uint32_t* line = bits_ + size_t(sy) * size_t(stride_);
        // Marked already, then the whole run was, with the run it belongs to.
        if ((line[seed.x0] & Rgb) != area)
            continue;
        int x0 = seed.x0, x1 = seed.x1;
        while (x0 > 0 && (line[x0 - 1] & Rgb) == area)
            --x0;
        while (x1 + 1 < width_ && (line[x1 + 1] & Rgb) == area)
            ++x1;
        if (x0 > 0)
            queue(x0 - 1, sy, x0, sy);
        if (x1 + 1 < width_)
            queue(x1 + 1, sy, x1, sy);
        std::fill(line + x0, line + x1 + 1, mark);
        for (int bx = x0 >> 3; bx <= x1 >> 3; ++bx) {
            AreaBlock& block = blocks_[size_t((sy >> 3) * blocksWide_ + bx)];
            if (!block.entered) {
                block.entered = true;
                block.base = block.ref = area;
            }
            block.same += std::min(x1, bx * 8 + 7) - std::max(x0, bx * 8) + 1;
        }
        Extend(x0, sy);
        Extend(x1, sy);
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height_)
                continue;
            if (ny != seed.fromY) {
                scan(ny, x0, x1, sy, x0, x1);
                continue;
            }
            scan(ny, x0, std::min(x1, seed.from0 - 1), sy, x0, x1);
            scan(ny, std::max(x0, seed.from1 + 1), x1, sy, x0, x1);
        }
    }
}

void AreaFlood::Fill(std::vector<Seed> queued) {
    // Runs of taken pixels whose ends and neighbouring rows are still to be looked at. A
    // pixel that joins is taken as soon as it is found, so that it is judged once.
    struct Run {
        int x0, x1, y;
    };
    std::vector<Run> runs;
    for (const Seed& seed : queued) {
        if (Claim(seed.x, seed.y, seed.fromX, seed.fromY))
            runs.push_back({seed.x, seed.x, seed.y});
    }
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        const int sy = run.y;
        int x0 = run.x0, x1 = run.x1;
        while (x0 > 0 && Claim(x0 - 1, sy, x0, sy))
            --x0;
        while (x1 + 1 < width_) {
            if (((x1 + 1) & 3) == 0 && x1 + 4 < width_ && ClaimFour(x1 + 1, sy))
                x1 += 4;
            else if (Claim(x1 + 1, sy, x1, sy))
                ++x1;
            else
                break;
        }
        Extend(x0, sy);
        Extend(x1, sy);
        // The rows two away are the next to be looked at from the runs found now: asked
        // for early, they are in the cache when a grainy page's short runs reach them.
        for (const int fy : {sy - 2, sy + 2}) {
            if (fy < 0 || fy >= height_)
                continue;
            const uint32_t* far = bits_ + size_t(fy) * size_t(stride_);
            for (int i = x0 & ~15; i <= x1; i += 16)
                __builtin_prefetch(far + i);
        }
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height_)
                continue;
            const uint32_t* next = bits_ + size_t(ny) * size_t(stride_);
            int start = -1;
            for (int i = x0; i <= x1; ++i) {
                if ((next[i] & Rgb) == key_) {
                    // Taken already, most often with the pixels after it: passed over.
                    if (start >= 0) {
                        runs.push_back({start, i - 1, ny});
                        start = -1;
                    }
                    while (i < x1 && (next[i + 1] & Rgb) == key_)
                        ++i;
                } else if ((i & 3) == 0 && i + 3 <= x1 && ClaimFour(i, ny)) {
                    if (start < 0)
                        start = i;
                    i += 3;
                } else if (Claim(i, ny, i, sy)) {
                    if (start < 0)
                        start = i;
                } else if (start >= 0) {
                    runs.push_back({start, i - 1, ny});
                    start = -1;
                }
            }
            if (start >= 0)
                runs.push_back({start, x1, ny});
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
            uint8_t& state = StateAt(x, y);
            if (Taken(x, y) || (state == NotSeam && step > 0))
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
            Extend(x, y);
            for (const QPoint o : Steps) {
                const QPoint n = s.p + o;
                if (n.x() < 0 || n.y() < 0 || n.x() >= width_ || n.y() >= height_)
                    continue;
                if (!Taken(n.x(), n.y()) && StateAt(n.x(), n.y()) != NotSeam &&
                    ColourDistance(Pixel(n.x(), n.y()), s.ref) > d)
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
        if (Taken(start.x(), start.y()) || StateAt(start.x(), start.y()) == NotSpeck)
            continue;
        speck.clear();
        stack.assign(1, start);
        bool enclosed = true;
        while (!stack.empty() && enclosed) {
            const QPoint p = stack.back();
            stack.pop_back();
            uint8_t& state = StateAt(p.x(), p.y());
            if (Taken(p.x(), p.y()) || state == InSpeck)
                continue;
            const AreaBlock& block = BlockAt(p.x(), p.y());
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
            if (enclosed) {
                Take(p.x(), p.y());
                Extend(p.x(), p.y());
            } else {
                StateAt(p.x(), p.y()) = NotSpeck;
            }
        }
    }
}

QRect AreaFlood::Run(int x, int y, uint32_t area) {
    // The start belongs to its area whatever its own colour.
    RefAt(x, y, area);
    std::vector<Seed> seeds;
    if (Pixel(x, y) == (area & Rgb)) {
        FillExact(x, y, area & Rgb, seeds);
    } else {
        Take(x, y);
        Extend(x, y);
        for (const QPoint o : Steps) {
            const QPoint n = QPoint(x, y) + o;
            if (n.x() >= 0 && n.y() >= 0 && n.x() < width_ && n.y() < height_)
                seeds.push_back({n.x(), n.y(), x, y});
        }
    }
    Fill(std::move(seeds));
    // Blocks reached only through pixels beside a line take the colour of the block they
    // were reached from, as soon as nothing else is left.
    while (!waiting_.empty()) {
        std::vector<Seed> late;
        late.swap(waiting_);
        for (const Seed& seed : late)
            RefAt(seed.x, seed.y, BlockAt(seed.fromX, seed.fromY).ref);
        Fill(std::move(late));
    }
    TakeSpecks(TakeSeam());
    if (right_ < left_)
        return {};
    return QRect(QPoint(left_, top_), QPoint(right_, bottom_));
}

} // namespace StrokeArea
