/*
 * Encodes SDL surfaces as PNG and decodes PNG files into RGBA bytes through libpng's simplified
 * interface. Write converts the surface to a byte order libpng takes, encodes it in memory and
 * hands the finished bytes to AtomicFile. Read checks the header's sizes before it allocates and
 * decodes. Both report failure by returning false with the reason in `problem`, and holder objects
 * free the SDL and libpng state on each return path.
 */
#include "Engine/Platform/Sdl/PngFile.h"

#include <SDL.h>
#include <png.h>

#include <memory>
#include <utility>

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/StorageError.h"

namespace Engine::Platform::Sdl {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// libpng's simplified interface keeps its state here; it must be freed on every way out.
struct PngImage {
    png_image image{};
    // libpng refuses an image whose version field is not set, so this comes before any other call
    // on it.
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

std::string PngProblem(const char* doing, const std::filesystem::path& path, const png_image& image) {
    const std::string why = image.message[0] != '\0' ? image.message : "libpng gave no reason";
    return std::string("Cannot ") + doing + " the picture '" + path.string() + "': " + why;
}

}  // namespace

bool PngFile::Write(SDL_Surface* surface, const std::filesystem::path& path, std::string& problem) {
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format);
    // Bytes in the order libpng takes them, whatever the surface's own layout.
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> bytes(
        SDL_ConvertSurfaceFormat(surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
    if (!bytes) {
        problem = "Cannot write the picture '" + path.string() + "': " + SDL_GetError();
        return false;
    }
    PngImage png;
    png.image.width = static_cast<png_uint_32>(bytes->w);
    png.image.height = static_cast<png_uint_32>(bytes->h);
    png.image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // For 8-bit channels the row stride in channels is the surface's pitch in bytes.
    const png_int_32 stride = bytes->pitch;
    png_alloc_size_t size = 0;
    // This first pass only measures: libpng stores the byte count in size, which then sizes the
    // buffer for the real encoding below.
    if (!png_image_write_get_memory_size(png.image, size, 0, bytes->pixels, stride, nullptr)) {
        problem = PngProblem("write", path, png.image);
        return false;
    }
    std::string encoded(size, '\0');
    if (!png_image_write_to_memory(&png.image, encoded.data(), &size, 0, bytes->pixels, stride, nullptr)) {
        problem = PngProblem("write", path, png.image);
        return false;
    }
    // The second call sets size to the bytes it really wrote, so the string is trimmed to that
    // before it goes to the file.
    encoded.resize(size);
    try {
        // A picture is made again at will; it need not wait for the disk, only never be half written.
        Storage::AtomicFile::Write(path, encoded, Storage::Durability::Unsynced);
    } catch (const Storage::StorageError& error) {
        // A storage failure arrives as an exception and is turned into the same false and reason
        // as the other failures.
        problem = error.what();
        return false;
    }
    return true;
}

bool PngFile::Read(const std::filesystem::path& path, int largestSide, Picture& picture, std::string& problem) {
    PngImage png;
    if (!png_image_begin_read_from_file(&png.image, path.c_str())) {
        problem = PngProblem("read", path, png.image);
        return false;
    }
    if (png.image.width > static_cast<png_uint_32>(largestSide) || png.image.height > static_cast<png_uint_32>(largestSide)) {
        problem = "Cannot read the picture '" + path.string() + "': it is " + std::to_string(png.image.width) + " x " +
                  std::to_string(png.image.height) + " pixels, more than " + std::to_string(largestSide) + " a side";
        return false;
    }
    // The format must be chosen before PNG_IMAGE_SIZE, which works from it: at four bytes a pixel,
    // 100 x 50 needs 20000 bytes. libpng converts grey, palette or alpha-less files to it while
    // decoding.
    png.image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png.image));
    // A row stride of 0 tells libpng the rows are packed with no gap, matching the buffer size
    // above.
    if (!png_image_finish_read(&png.image, nullptr, rgba.data(), 0, nullptr)) {
        problem = PngProblem("read", path, png.image);
        return false;
    }
    // The caller's picture is assigned only here, so a failed read leaves it as it was.
    picture = {static_cast<int>(png.image.width), static_cast<int>(png.image.height), std::move(rgba)};
    return true;
}

}  // namespace Engine::Platform::Sdl
