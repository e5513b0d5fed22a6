// The application's entry point; the window and its model come next.
int main() { return 0; }
