/*
 * Passes the arguments after the program's name to the run and returns its exit code.
 */
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tool/run_korvel.h"

int main(int argc, char** argv) {
    // With argc 0 both ends are argv, giving an empty list.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return korvel::RunKorvel(platform::realPlatform(), arguments);
}
