// The floor for music at idle: libmpg123 decoding one MP3 into SDL's audio
// device on its thread, looping, and nothing else, until it is killed.
// usage: mp3_floor FILE.mp3
#include <SDL.h>
#include <mpg123.h>

#include <cstdio>

namespace {
// One read may return fewer bytes than asked for, or none when it only announces a format, so each
// pass writes at stream + at and advances by done until length bytes are filled.
void Fill(void* decoder, Uint8* stream, int length) {
    auto* handle = static_cast<mpg123_handle*>(decoder);
    for (std::size_t at = 0, done = 0; at < static_cast<std::size_t>(length); at += done) {
        const int result = mpg123_read(handle, stream + at, static_cast<std::size_t>(length) - at, &done);
        if (result == MPG123_DONE) {
            // Bytes delivered along with the end marker are kept, since done still advances at;
            // the rewound decoder then fills the rest of the same buffer.
            mpg123_seek(handle, 0, SEEK_SET);
        } else if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            SDL_memset(stream + at, 0, static_cast<std::size_t>(length) - at);
            return;
        }
    }
}
}  // namespace

int main(int argc, char** argv) {
    // Nothing here reads SDL's events, so SIGTERM and Ctrl+C must end the
    // program as they end any other, not become an event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (argc != 2 || SDL_Init(SDL_INIT_AUDIO) != 0) return 2;
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_format_none(handle);
    mpg123_format(handle, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(handle, argv[1]) != MPG123_OK) {
        std::fprintf(stderr, "mp3_floor: cannot play %s: %s\n", argv[1], mpg123_strerror(handle));
        return 1;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 2048;
    wanted.callback = Fill;
    wanted.userdata = handle;
    if (SDL_OpenAudio(&wanted, nullptr) != 0) {
        std::fprintf(stderr, "mp3_floor: no audio device: %s\n", SDL_GetError());
        return 1;
    }
    SDL_PauseAudio(0);
    for (;;) SDL_Delay(60000);
}
