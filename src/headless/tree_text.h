#pragma once
// Reading the display tree as text: paths, dump lines, lookups. Shared by the
// driver and the test harness so both print the same lines.
#include <string>
#include <vector>

#include "stage/runtime.h"

namespace headless {

// At most two decimals, trailing zeros trimmed: 12.5, 3, -0.25.
std::string num(double v);
// Text with \n, \" and \\ escaped, as a dump line shows it.
std::string escapeText(const std::string& s);

// "/" for the stage, "/hub/pager/#3" below it.
std::string pathOf(const stage::DisplayObject& obj);
std::string dumpLine(const stage::DisplayObject& obj);
// The subtree, depth-first, parent before children; depth < 0: all.
void dumpTree(const stage::DisplayObject& obj, int depth, std::vector<std::string>& out);

// "/a/b/#2" from the stage; null if no such object.
stage::DisplayObject* resolvePath(stage::Stage& stage, const std::string& path);
// Every object named name, in paint order (bottom first).
std::vector<stage::DisplayObject*> findAll(stage::Stage& stage, const std::string& name);
// The topmost object with that name (or path) that shows and overlaps the stage.
stage::DisplayObject* findTappable(stage::Stage& stage, const std::string& name);

// One key of a dump line as text ("x", "frame", "kind", "text" …); false if
// the object has no such key.
bool propertyText(const stage::DisplayObject& obj, const std::string& prop, std::string& out);
// Compares like `expect`: numbers within 0.01, `frame` the current frame only.
bool propertyMatches(const std::string& prop, const std::string& got, const std::string& expected);

std::string soundLine(const stage::Channel& ch);

}  // namespace headless
