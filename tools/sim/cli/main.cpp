#include <cstdio>

// PLACEHOLDER: replaced by its owner.
int main() {
    std::fprintf(stderr, "quenzel-sim: not built yet\n");
    return 2;
}
