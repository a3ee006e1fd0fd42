/*
 * Hands each call of the sound interface to a function of the page's script. The constructor makes
 * the start call, so it comes before any music or effect.
 */
#include "media/web_sound_output.h"

extern "C" {
// media/web_sound_library.js
void vaskar_sound_start();
void vaskar_sound_music(const char* file);
void vaskar_sound_effect(const char* file);
void vaskar_sound_halt();
}

namespace vaskar {

WebSoundOutput::WebSoundOutput() { vaskar_sound_start(); }

void WebSoundOutput::PlayMusic(const std::string& file) { vaskar_sound_music(file.c_str()); }

void WebSoundOutput::PlayEffect(const std::string& file) { vaskar_sound_effect(file.c_str()); }

void WebSoundOutput::Halt() { vaskar_sound_halt(); }

}  // namespace vaskar
