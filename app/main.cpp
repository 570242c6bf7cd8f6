#include <cstdio>
int main() { std::puts("pawclinic"); return 0; }
