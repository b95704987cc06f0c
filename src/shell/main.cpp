// Program entry (start-up order arrives with the shell).
int main() { return 0; }
