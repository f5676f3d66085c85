// The entry of a floor's link check: the program links every object of one floor with the floors
// below it and runs nothing.
int main() { return 0; }
