// The program of a layer's link check: it only has to link (cmake/Layers.cmake).
int main() {
  return 0;
}
