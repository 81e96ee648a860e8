// A saved work named with --work, read for plot and study.
#pragma once

#include <string>

#include "plot/work_file.h"

namespace cli {

// Reads the work in `fileName` (a name as the command line gives it). False
// when it is refused, with the reason, naming the file, on standard error.
bool ReadWorkArgument(const std::string& fileName, plot::Work& work);

}  // namespace cli
