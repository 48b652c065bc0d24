// Links a floor of Qt Core alone whole (cmake/floors.cmake): nothing is called.
int main() {
    return 0;
}
