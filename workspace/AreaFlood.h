#pragma once

#include "FloodFill.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace StrokeArea {

// How the pixels round a stroke's start are judged, read from the page there.
struct Judgement {
    // A pixel this close to the area's colour nearby joins at once: above the grain of
    // the page, which the start's surroundings show.
    int grain = 12;
    // No pixel further than this joins, however dark the line beside it.
    int most = 35;
    // Enclosed specks of noise may lie this far from the area's colour.
    int speck = 80;
};

// The colour of the area in one block of 8 x 8 pixels: where the flood entered it from, and
// the mean of its pixels taken so far.
struct AreaBlock {
    int sum[3] = {0, 0, 0};
    int count = 0; // pixels in the sum
    int same = 0;  // pixels of the block's colour itself, left out of the sum
    uint32_t base = 0, ref = 0;
    bool entered = false;
};

// The working memory of the floods of a page, kept from one stroke to the next: a state for
// every pixel and a colour for every block, cleared after each flood where it was used.
struct AreaScratch {
    std::vector<uint8_t> state;
    std::vector<AreaBlock> blocks;
    // Made to fit a page of this size; a much larger one's memory is given back.
    void Fit(int width, int height);
};

// The flood of one area: from the start, every connected pixel whose colour lies close
// to the area's colour where it is, so that the paper's slow shading stays one area. How
// close depends on the line nearby: a pixel joins only while it lies less than a quarter
// of the way from the area's colour to the furthest colour round it. The area's colour is
// followed in blocks of 8 x 8 pixels, each starting from the colour of the block the flood
// came from and moving only a little from it, so that no line's slope leads it away.
// A pixel of its block's colour joins at one comparison; any other is judged once and its
// judgement kept. The pixels round the area are then taken as seam or specks, each
// visited a few times at most.
class AreaFlood {
public:
    AreaFlood(QImage& image, uint32_t key, const Judgement& judgement, AreaScratch& scratch);
    ~AreaFlood();
    AreaFlood(const AreaFlood&) = delete;
    AreaFlood& operator=(const AreaFlood&) = delete;
    // Marks the area that begins at (x, y), of colour `area`. Returns the rectangle changed.
    QRect Run(int x, int y, uint32_t area);

private:
    enum State : uint8_t { Unknown, Queued, Joining, Stopped, NotSeam, NotSpeck, InSpeck };
    struct Seed {
        int x, y, fromX, fromY;
    };

    uint32_t Pixel(int x, int y) const {
        return bits_[size_t(y) * size_t(stride_) + size_t(x)] & 0xFFFFFFu;
    }
    bool Taken(int x, int y) const { return Pixel(x, y) == key_; }
    uint8_t& StateAt(int x, int y) { return state_[size_t(y) * size_t(width_) + size_t(x)]; }
    AreaBlock& BlockAt(int x, int y) { return blocks_[size_t((y >> 3) * blocksWide_ + (x >> 3))]; }
    // The area's colour at (x, y): its block's, or, on the block's first visit, `from`.
    uint32_t RefAt(int x, int y, uint32_t from);
    int Furthest(int x, int y, uint32_t ref, int radius) const;
    // Takes (x, y) when it joins, reached from the pixel (fromX, fromY) of the area: at
    // once when it is of its block's colour or within the grain of it; only the rest is
    // judged. Its colour counts towards its block's as Take counts it.
    bool Claim(int x, int y, int fromX, int fromY) {
        uint32_t& cell = bits_[size_t(y) * size_t(stride_) + size_t(x)];
        const uint32_t pixel = cell & 0xFFFFFFu;
        if (pixel == key_)
            return false;
        AreaBlock& block = BlockAt(x, y);
        if (!block.entered) {
            // A block is entered by a pixel within the grain of the colour it takes: the
            // pixels beside a line, joined on judgement, carry no colour along it and wait
            // until the flood has gone everywhere else. The colour is settled first on what
            // was taken so far, so that a narrow strip's colour follows its paper from
            // block to block.
            AreaBlock& from = BlockAt(fromX, fromY);
            if (pixel != from.ref && platform::ColourDistance(pixel, from.ref) > judgement_.grain) {
                waiting_.push_back({x, y, fromX, fromY});
                return false;
            }
            if (from.count % 16 != 0)
                Settle(from);
            block.entered = true;
            block.base = block.ref = from.ref;
        }
        if (pixel == block.ref) {
            cell = 0xFF000000u | key_;
            ++block.same;
            return true;
        }
        const int d = platform::ColourDistance(pixel, block.ref);
        if (d > judgement_.grain) {
            if (!Judge(x, y, d, block.ref))
                return false;
            cell = 0xFF000000u | key_;
            return true;
        }
        cell = 0xFF000000u | key_;
        Count(block, pixel);
        return true;
    }
    // Claim for the four pixels from (x, y), x a multiple of four, at once: true when all
    // four join within the grain of their block's colour, as one by one they would.
    bool ClaimFour(int x, int y);
    bool Judge(int x, int y, int d, uint32_t ref);
    // Whether the four neighbours of (x, y) are the area's or within the grain of `ref`.
    bool Alone(int x, int y, uint32_t ref) const;
    // Marks (x, y) as the area's, its colour counting towards its block's.
    void Take(int x, int y) {
        uint32_t& pixel = bits_[size_t(y) * size_t(stride_) + size_t(x)];
        AreaBlock& block = BlockAt(x, y);
        const uint32_t rgb = pixel & 0xFFFFFFu;
        pixel = 0xFF000000u | key_;
        if (rgb == block.ref) {
            ++block.same;
            return;
        }
        if (platform::ColourDistance(rgb, block.ref) > judgement_.grain)
            return;
        Count(block, rgb);
    }
    // A pixel within the grain of its block's colour counts towards it.
    static void Count(AreaBlock& block, uint32_t rgb) {
        block.sum[0] += int(rgb >> 16 & 0xFFu);
        block.sum[1] += int(rgb >> 8 & 0xFFu);
        block.sum[2] += int(rgb & 0xFFu);
        if (++block.count % 16 == 0)
            Settle(block);
    }
    static void Settle(AreaBlock& block);
    void Extend(int x, int y) {
        left_ = std::min(left_, x);
        right_ = std::max(right_, x);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
    }
    void FillExact(int x, int y, uint32_t area, std::vector<Seed>& queued);
    void Fill(std::vector<Seed> seeds);
    bool Seam(int d, int x, int y, uint32_t ref) const;
    std::vector<QPoint> TakeSeam();
    void TakeSpecks(const std::vector<QPoint>& candidates);

    uint32_t* bits_;
    int stride_, width_, height_, blocksWide_;
    uint32_t key_;
    Judgement judgement_;
    std::vector<uint8_t>& state_;
    std::vector<AreaBlock>& blocks_;
    std::vector<QPoint> edge_;
    std::vector<Seed> waiting_; // pixels beyond the grain of a block not yet entered
    int left_, right_, top_, bottom_;
};

} // namespace StrokeArea
