// The game's entry point (filled in once the app layer lands).
int main() { return 0; }
