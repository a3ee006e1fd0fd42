// Standard input, output and error opened on /dev/null where the program was
// started without them (`vaskar-umbrel 2>&-`). Otherwise the next file the
// program opens, the display connection say, takes descriptor 2, and every
// message written to standard error lands inside it.
#pragma once

namespace vaskar {

// Call first thing in main(). Returns false if a missing one could not be
// opened (then the program had better not write to it).
bool EnsureStandardStreams();

}  // namespace vaskar
