// File-type patterns as the resources pane uses them: "*.txt;*.ini" (";"-separated), "*"
// any run of characters, "?" one character, letters compared without regard to case, and a
// pattern ending in ".*" also matches names without a dot ("*.*" matches "README").
#pragma once

#include <QString>
#include <QStringList>

namespace zentrel {

// The patterns of a filter text, without outer spaces, empty ones left out.
QStringList splitFilePatterns(const QString& filter);

// True when `name` matches one of the patterns; no pattern matches nothing.
bool matchesFilePatterns(const QString& name, const QStringList& patterns);
bool matchesFilePattern(const QString& name, const QString& pattern);

} // namespace zentrel
