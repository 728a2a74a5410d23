#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPairs.h"
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "BenchCore.h"
#include "takes/RecordingVideoWriter.h"

namespace
{

constexpr uint16_t VideoWidth = 1920;
constexpr uint16_t VideoHeight = 1080;

// A captured viewport frame: BGRA with a gradient, so the encoder has something to do.
struct ViewportFrame
{
    ViewportFrame() : pixels(static_cast<size_t>(VideoWidth) * VideoHeight * 4)
    {
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 7 / 4096);
        image.Data = pixels.data();
        image.Width = VideoWidth;
        image.Height = VideoHeight;
        image.Format = Tessaly::ImageFormat::BGRA;
    }
    std::vector<uint8_t> pixels;
    Tessaly::ImageBuffer image;
};

// Appending one frame to the take's video: the writer's lock, checks and BGRA-to-BGR conversion,
// then OpenCV's encoder.
void TakeVideoFrame(benchmark::State& state)
{
    const std::filesystem::path folder = VantorBench::MakeScratchFolder();
    const ViewportFrame frame;
    Tessaly::RecordingVideoWriter writer;
    writer.Arm({folder, 0, 60});
    for (auto _ : state)
        benchmark::DoNotOptimize(writer.WriteFrame(frame.image));
    writer.Discard();
}

// The same frames through OpenCV alone: conversion and write, nothing else.
void PlainOpenCVFrame(benchmark::State& state)
{
    const std::filesystem::path folder = VantorBench::MakeScratchFolder();
    const ViewportFrame frame;
    cv::VideoWriter writer((folder / "plain.mp4").string(), cv::CAP_FFMPEG,
                           cv::VideoWriter::fourcc('m', 'p', '4', 'v'), 60.0, cv::Size(VideoWidth, VideoHeight), true);
    const cv::Mat bgra(VideoHeight, VideoWidth, CV_8UC4, frame.image.Data);
    cv::Mat bgr;
    for (auto _ : state)
    {
        cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
        writer.write(bgr);
    }
    writer.release();
    std::filesystem::remove(folder / "plain.mp4");
}

}

BENCHMARK(TakeVideoFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlainOpenCVFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// MinTime names the runs after it.
[[maybe_unused]] static const bool TakeVideoPair = VantorBenchPair("TakeVideoFrame/min_time:2.000", "PlainOpenCVFrame/min_time:2.000", "take video writer frame");
