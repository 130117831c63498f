#pragma once
// The main function of a benchmark program that needs Qt: the application
// object first (a QApplication on the offscreen platform unless another
// platform is set, since the benchmarks draw without a screen), then Google
// Benchmark's own run with the command line it understands.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <type_traits>

template <class App>
int QtBenchmarksAusfuehren(int argc, char** argv)
{
    if constexpr (std::is_base_of_v<QGuiApplication, App>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
