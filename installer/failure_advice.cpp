/*
 * Picks the program that a failure's advice names: the installer for an install, otherwise the
 * uninstaller.
 */
#include "installer/failure_advice.h"

namespace installer {

texts::Program programToStartAgain(RunMode mode) {
    return mode == RunMode::install ? texts::Program::installer : texts::Program::uninstaller;
}

std::string adviceFor(platform::ErrorKind kind, RunMode mode) {
    return texts::advice(kind, programToStartAgain(mode));
}

}  // namespace installer
