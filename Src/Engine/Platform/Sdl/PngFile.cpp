#include "Engine/Platform/Sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/StorageError.h"

namespace Engine::Platform::Sdl {

namespace {

std::string& Bytes(SDL_RWops* stream) { return *static_cast<std::string*>(stream->hidden.unknown.data1); }

size_t Append(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    Bytes(stream).append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 Size(SDL_RWops* stream) { return static_cast<Sint64>(Bytes(stream).size()); }

// The encoder only ever asks where it is; moving about in the picture is not needed.
Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
    const Sint64 end = Size(stream);
    if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return end;
    if (whence == RW_SEEK_SET && offset == end) return end;
    return SDL_SetError("a picture being encoded cannot be moved about in");
}

size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) { return 0; }

int Close(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

bool PngFile::Write(SDL_Surface* surface, const std::filesystem::path& path, std::string& problem) {
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        problem = "Cannot write the picture '" + path.string() + "': " + SDL_GetError();
        return false;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = Size;
    stream->seek = Seek;
    stream->read = ReadNothing;
    stream->write = Append;
    stream->close = Close;
    stream->hidden.unknown.data1 = &bytes;
    const bool encoded = IMG_SavePNG_RW(surface, stream, 1) == 0;
    if (!encoded) {
        problem = "Cannot write the picture '" + path.string() + "': " + IMG_GetError();
        return false;
    }
    try {
        // A picture is made again at will; it need not wait for the disk, only never be half written.
        Storage::AtomicFile::Write(path, bytes, Storage::Durability::Unsynced);
    } catch (const Storage::StorageError& error) {
        problem = error.what();
        return false;
    }
    return true;
}

}  // namespace Engine::Platform::Sdl
