#pragma once

#include <QString>

#include <string_view>

// The report's bytes as the view shows them: each line as UTF-8 where its bytes are valid
// UTF-8, a leading byte-order mark kept, otherwise byte by byte as Windows-1252. CR LF becomes
// the view's paragraph break, and the characters that the view takes as line, paragraph or
// frame marks become spaces inside a line, so each report line stays one paragraph.
QString reportToText(std::string_view report);
