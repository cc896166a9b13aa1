/*
 * Encodes a page as a two-colour GIF in memory through giflib, treating every pixel darker than
 * mid-grey as black. It then writes the bytes through WriteWholeFile with Cache durability, so an
 * encoding failure leaves no file at all.
 */
#include "GifWriter.h"

#include "WholeFile.h"

#include <gif_lib.h>
#include <vector>

namespace {
// giflib writes through this into memory; the file is then written whole at once.
int Append(GifFileType* gif, const GifByteType* bytes, int count) {
    // Returning the full count tells giflib that every byte was taken.
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
}
} // namespace

bool GifWriter::Write(const QImage& page, const QString& path) {
    QByteArray data;
    int error = 0;
    GifFileType* gif = EGifOpen(&data, Append, &error);
    if (!gif)
        return false;
    GifColorType colours[2] = {{255, 255, 255}, {0, 0, 0}}; // 0 white, 1 black
    ColorMapObject* map = GifMakeMapObject(2, colours);
    // The colour resolution is 1 and the background is index 0, the white entry.
    bool ok = map && EGifPutScreenDesc(gif, page.width(), page.height(), 1, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, page.width(), page.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(page.width()));
    for (int y = 0; ok && y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            line[x] = qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        ok = EGifPutLine(gif, line.data(), page.width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The close comes before && ok, so it always runs and frees the giflib state even after an
    // earlier failure.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    if (!ok)
        return false;
    return platform::WriteWholeFile(path, data, platform::Durability::Cache);
}
