// The `mirekko` command line: backend choice, options, automation scripts.
#pragma once

namespace mk::app {
/// Runs the game with the given command line; returns the exit status.
int Main(int argc, char** argv);
}  // namespace mk::app
