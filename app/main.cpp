// The game program. Until the start-up code lands this opens the platform's test scene.
int main() { return 0; }
