// Entry of the benchmarks: the program's start-up first, then Google Benchmark. With
// "--synthetic <lines> <file>" it writes the synthetic unit of that size to file instead.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "BenchSupport.h"
#include "SyntheticSource.h"
#include "platform/PathSearch.h"

namespace {

int WriteSynthetic(const char* lines, const char* fileName) {
  std::ofstream file(fileName, std::ios::binary);
  file << tolmar::bench::JoinLines(tolmar::bench::SyntheticUnit(std::atoi(lines)));
  file.close();
  if (file) return 0;
  std::cerr << "cannot write " << fileName << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--synthetic") == 0)
    return WriteSynthetic(argv[2], argv[3]);
  std::string programPath = tolmar::ProgramFilePath();
  if (programPath.empty() && argc > 0) programPath = argv[0];
  tolmar::bench::PrepareProgram(programPath);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
