// The headless driver: runs the game's loop on the headless backend from a script.
int main() { return 0; }
