// The placeholder sound effects.
#pragma once

#include "synth.h"

namespace vaskar::tonegen {

Samples render_link_whoosh();  // ~1.5 s soft rising whoosh
Samples render_door_click();   // a short latch click
Samples render_page_turn();    // a short papery rustle
Samples render_door_close();   // a low thud

}  // namespace vaskar::tonegen
