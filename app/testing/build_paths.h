#pragma once

#include <QString>

// The build's own paths, for tests and benchmarks. They are defined in one source generated in
// the build folder, so every source that uses them compiles the same in every checkout and the
// compiler cache serves them from another clone.
namespace kelto::app::testing {

QString SourceDir();      // the checkout
QString AppBinary();      // kelto_app
QString StandInBinary();  // the stand-in server
QString ServerBinary();   // kelto_server

}  // namespace kelto::app::testing
