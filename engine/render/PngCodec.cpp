/*
 * Converts between Image pixels and PNG bytes, in memory or in files. Encoding drives libpng's row
 * writer through callbacks that share one WriteState: compressed bytes go to the caller's vector,
 * and an error leaves its message there before control jumps back into EncodeInto. Decoding uses
 * libpng's simplified png_image interface, which reports errors in its own header struct instead.
 * WriteFile and ReadFile wrap these two and put the path in front of the error they pass on.
 */
#include "engine/render/PngCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <png.h>
#include <zlib.h>

#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

struct WriteState {
    // Borrowed from Encode's caller; it grows with each OnWrite call.
    std::vector<std::uint8_t>* out;
    char message[200];
};

// libpng requires that an error handler does not return, so this one saves the message, cut to 199
// characters and a terminator, and jumps to the setjmp in EncodeInto.
void OnWriteError(png_structp png, png_const_charp message) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

// An empty handler replaces libpng's default one, which prints warnings to stderr.
void OnWriteWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

void OnFlush(png_structp) {}

// libpng reports errors by jumping back here, so this function keeps no
// object with a destructor of its own between setjmp and the jump.
bool EncodeInto(const Image& image, int level, WriteState& state) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnWriteError, OnWriteWarning);
    if (png == nullptr) {
        std::snprintf(state.message, sizeof state.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(state.message, sizeof state.message, "out of memory");
        return false;
    }
    // Zero on the direct call, nonzero after a jump from OnWriteError. png and info are not
    // changed below this line, so both are still valid to destroy after a jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, OnWrite, OnFlush);
    png_set_compression_level(png, level);
    // At the fast levels one cheap filter compresses screen captures almost
    // as well as trying all five per row, at a fraction of the time.
    if (level >= 0 && level <= 3) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
                 image.Format() == PixelFormat::Rgba8 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.Height(); ++y) {
        png_write_row(png, image.Row(y));
    }
    // Writes the remaining compressed data and the end chunk; without it the PNG would be cut
    // short.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string SystemError() {
    return std::strerror(errno);
}

}  // namespace

bool PngCodec::Encode(const Image& image, std::vector<std::uint8_t>& out, std::string& error, int level) {
    out.clear();
    if (image.Empty()) {
        error = "cannot encode an empty image as PNG";
        return false;
    }
    // Level -1 passes here but misses the single-filter branch in EncodeInto, so libpng chooses
    // the filters itself.
    if (level < Z_DEFAULT_COMPRESSION || level > Z_BEST_COMPRESSION) {
        error = "PNG compression level " + std::to_string(level) + " is not between -1 and 9";
        return false;
    }
    WriteState state{&out, {}};
    if (!EncodeInto(image, level, state)) {
        // Some bytes may have been appended before the error; the caller gets none of them.
        out.clear();
        error = std::string("PNG encoding failed: ") + state.message;
        return false;
    }
    return true;
}

bool PngCodec::Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error) {
    // The size test comes first because png_sig_cmp reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "the data is not a PNG image (its signature is missing)";
        return false;
    }
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&header, bytes.data(), bytes.size()) == 0) {
        error = std::string("the PNG image is damaged: ") + header.message;
        png_image_free(&header);
        return false;
    }
    // Must come before the pixel buffer is allocated. At the limit an RGBA image takes 16384 x
    // 16384 x 4 bytes, which is 1 GiB, and both sides still fit the casts to int below.
    if (header.width > kMaxDecodedSide || header.height > kMaxDecodedSide) {
        error = "the PNG image claims " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                " pixels, more than the " + std::to_string(kMaxDecodedSide) + " allowed on a side";
        png_image_free(&header);
        return false;
    }
    const bool alpha = (header.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Setting an 8-bit format makes the finishing read convert to it: a 16-bit grey PNG without
    // transparency arrives as three bytes per pixel.
    header.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    Image image(static_cast<int>(header.width), static_cast<int>(header.height),
                alpha ? PixelFormat::Rgba8 : PixelFormat::Rgb8);
    // A row stride of 0 means rows packed without padding, so the Image's pixels must be laid out
    // that way.
    if (png_image_finish_read(&header, nullptr, image.Pixels().data(), 0, nullptr) == 0) {
        error = std::string("the PNG image is damaged: ") + header.message;
        png_image_free(&header);
        return false;
    }
    // Reached only on success, so a failed decode leaves the caller's image as it was.
    out = std::move(image);
    return true;
}

bool PngCodec::WriteFile(const std::string& path, const Image& image, std::string& error, int level) {
    std::vector<std::uint8_t> bytes;
    if (!Encode(image, bytes, error, level)) {
        error = "cannot write '" + path + "': " + error;
        return false;
    }
    std::string failure;
    if (!AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), failure)) {
        error = "cannot write '" + path + "': " + failure;
        return false;
    }
    return true;
}

bool PngCodec::ReadFile(const std::string& path, Image& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read '" + path + "': " + SystemError();
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "cannot read '" + path + "': " + SystemError();
        return false;
    }
    if (!Decode(bytes, out, error)) {
        error = "cannot read '" + path + "': " + error;
        return false;
    }
    return true;
}

}  // namespace engine
