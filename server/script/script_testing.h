#pragma once

// Shared set-up of the script tests (test_env.cpp): a QCoreApplication, the real codecs, the
// draw databases of games 1 (福彩3D) and 2 (双色球) built from the real draws, a formula
// library folder and the standard log routed to a file, all in one temporary folder.

#include <QJSValue>
#include <filesystem>
#include <string>
#include <vector>

#include "script/helper.h"
#include "testing/fixture.h"

namespace kelto::script {

// The draws of game 1 written to its database, oldest first.
const std::vector<testing::CsvDraw>& Draws3d();
// The temporary folder holding everything; the formula library is its folder "formula".
const std::filesystem::path& TestDir();
// The standard log's file.
std::filesystem::path LogFile();

// A script value as compact text: numbers and booleans as the engine prints them, strings
// quoted, arrays as [a,b], Error objects as Error(message).
std::string Render(const QJSValue& value);
// Render of the value of a run, or "failed: <error>".
std::string Show(const Result& result);

}  // namespace kelto::script
