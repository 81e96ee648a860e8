// The decimal separator of the user's locale, read once at start.
#pragma once

namespace platform {

// "," or "." (any single Latin-1 character the locale gives); read from the
// system locale on the first call and kept for the run.
char DecimalSeparator();

// Replaces the separator for the rest of the run (tests, the command line).
void SetDecimalSeparator(char separator);

}  // namespace platform
