// The age builders: each fills the scene tables for its age and presents
// nothing; the caller presents the arrival node.
#pragma once

namespace vaskar {

struct DataModule;

void BuildVaskarAge(DataModule& data);

}  // namespace vaskar
