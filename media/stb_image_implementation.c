/* stb_image's implementation, for builds without Debian's libstb (the
   browser build: Debian ships that library for the desktop only). */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
