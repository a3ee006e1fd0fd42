/* stb's image decoder, compiled here with the fuzzer's instrumentation from
   the header Debian ships, so that the fuzzer sees inside the decoder the
   game links as Debian's libstb. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
