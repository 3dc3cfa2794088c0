// A child program for the process tests: prints its arguments one per line, copies standard
// input to standard error, leaves its working folder in "probe-ran.txt" there and ends with
// exit code 3.
#include <climits>
#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::printf("%s\n", argv[i]);
    }
    int c = 0;
    while ((c = std::getchar()) != EOF) {
        std::fputc(c, stderr);
    }
    char here[PATH_MAX] = {};
    if (::getcwd(here, sizeof here) == nullptr) {
        return 2;
    }
    if (std::FILE* ran = std::fopen("probe-ran.txt", "w")) {
        std::fputs(here, ran);
        std::fclose(ran);
    }
    return 3;
}
