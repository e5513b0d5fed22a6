// Speed and memory of the Data pack's INI, .env, .properties, query string,
// PHP array and PHP serialize converters on generated inputs of 20 MB (the
// Data pack's limit for live conversion), in both directions, plus the
// refusal of a serialize() reference bomb.
//
// Every benchmark runs the whole conversion (read, then write the other
// format) and reports the input's bytes per second. "peak_x_input" is the
// most heap live at once during one conversion, the input text included, as
// a multiple of the input's size; allocation counting is on during the timed
// loops only.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#define TINKERDESK_BENCH_COUNT_HEAP
#include "bench/BenchSupport.h"

#include "TinkerdeskKit/DataPack/INIJSONConverter.h"
#include "TinkerdeskKit/DataPack/JSONQueryConverter.h"
#include "TinkerdeskKit/DataPack/PHPArrayConverter.h"
#include "TinkerdeskKit/DataPack/PHPSerializeConverter.h"

using namespace tinkerdesk;

namespace {

using BenchSupport::HeapWatch;
using BenchSupport::nextRandom;

constexpr std::size_t targetBytes = 19'500'000;

std::string word(std::uint32_t& seed) {
    static const char* words[] = {"alpha", "beta", "gamma", "delta", "server", "cache", "north", "Zürich", "main"};
    return words[nextRandom(seed) % 9];
}

// An object of sections, each with strings, numbers, booleans, a list and a
// nested object: the shape configuration files have.
const std::string& jsonDocument() {
    static const std::string text = [] {
        std::string out = "{";
        std::uint32_t seed = 7;
        for (int k = 0; out.size() < targetBytes; ++k) {
            if (k) out += ",";
            out += "\"section" + std::to_string(k) + "\":{\"name\":\"" + word(seed) + " " + word(seed) +
                   "\",\"host\":\"db" + std::to_string(nextRandom(seed) % 100) + ".example.org\",\"port\":" +
                   std::to_string(1024 + nextRandom(seed) % 60000) + ",\"ratio\":0." +
                   std::to_string(nextRandom(seed) % 1000) + ",\"enabled\":" +
                   (nextRandom(seed) % 2 ? "true" : "false") + ",\"tags\":[\"" + word(seed) + "\",\"" + word(seed) +
                   "\"],\"limits\":{\"max\":" + std::to_string(nextRandom(seed) % 5000) +
                   ",\"note\":\"a; b = c\"}}";
        }
        return out + "}";
    }();
    return text;
}

INIJSONOptions iniOptions(INIFormat format) {
    INIJSONOptions o;
    o.format = format;
    o.inferTypes = true;
    o.nestKeys = true;
    return o;
}

const std::string& writtenINI(INIFormat format) {
    static std::string texts[4];
    std::string& text = texts[static_cast<int>(format)];
    if (text.empty()) text = INIJSONConverter::convert(jsonDocument(), DataDirection::reverse, iniOptions(format)).output;
    return text;
}

const std::string& writtenQuery() {
    static const std::string text =
        JSONQueryConverter::convert(jsonDocument(), DataDirection::forward, JSONQueryOptions()).output;
    return text;
}

const std::string& writtenPHP() {
    static const std::string text =
        PHPArrayConverter::convert(jsonDocument(), DataDirection::reverse, PHPArrayOptions()).output;
    return text;
}

const std::string& writtenSerialized() {
    static const std::string text =
        PHPSerializeConverter::convert(jsonDocument(), DataDirection::reverse, PHPSerializeOptions()).output;
    return text;
}

template <class F>
void measure(benchmark::State& state, const std::string& input, F&& convert) {
    if (input.empty()) {
        state.SkipWithError("no input");
        return;
    }
    double peak = 0;
    {
        // One watch over the whole loop: the peak is the highest of any conversion.
        const HeapWatch watch;
        for (auto _ : state) {
            DataConversion c = convert(input);
            if (c.error) {
                state.SkipWithError(c.error->message.c_str());
                return;
            }
            benchmark::DoNotOptimize(c);
        }
        peak = HeapWatch::peak();
    }
    state.counters["input_bytes"] = static_cast<double>(input.size());
    state.counters["peak_x_input"] = BenchSupport::peakTimesInput(peak, input.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(input.size()));
}

void BM_ReadINI(benchmark::State& state) {
    measure(state, writtenINI(INIFormat::ini), [](const std::string& in) {
        return INIJSONConverter::convert(in, DataDirection::forward, iniOptions(INIFormat::ini));
    });
}

void BM_ReadEnv(benchmark::State& state) {
    measure(state, writtenINI(INIFormat::env), [](const std::string& in) {
        return INIJSONConverter::convert(in, DataDirection::forward, iniOptions(INIFormat::env));
    });
}

void BM_ReadProperties(benchmark::State& state) {
    measure(state, writtenINI(INIFormat::properties), [](const std::string& in) {
        return INIJSONConverter::convert(in, DataDirection::forward, iniOptions(INIFormat::properties));
    });
}

void BM_ReadQuery(benchmark::State& state) {
    measure(state, writtenQuery(), [](const std::string& in) {
        return JSONQueryConverter::convert(in, DataDirection::reverse, JSONQueryOptions());
    });
}

void BM_ReadPHPLiteral(benchmark::State& state) {
    measure(state, writtenPHP(), [](const std::string& in) {
        return PHPArrayConverter::convert(in, DataDirection::forward, PHPArrayOptions());
    });
}

void BM_ReadPHPSerialized(benchmark::State& state) {
    measure(state, writtenSerialized(), [](const std::string& in) {
        return PHPSerializeConverter::convert(in, DataDirection::forward, PHPSerializeOptions());
    });
}

void BM_WriteINI(benchmark::State& state) {
    measure(state, jsonDocument(), [](const std::string& in) {
        return INIJSONConverter::convert(in, DataDirection::reverse, iniOptions(INIFormat::ini));
    });
}

void BM_WriteEnv(benchmark::State& state) {
    measure(state, jsonDocument(), [](const std::string& in) {
        return INIJSONConverter::convert(in, DataDirection::reverse, iniOptions(INIFormat::env));
    });
}

void BM_WriteProperties(benchmark::State& state) {
    measure(state, jsonDocument(), [](const std::string& in) {
        return INIJSONConverter::convert(in, DataDirection::reverse, iniOptions(INIFormat::properties));
    });
}

void BM_WriteQuery(benchmark::State& state) {
    measure(state, jsonDocument(), [](const std::string& in) {
        return JSONQueryConverter::convert(in, DataDirection::forward, JSONQueryOptions());
    });
}

void BM_WritePHPLiteral(benchmark::State& state) {
    measure(state, jsonDocument(), [](const std::string& in) {
        return PHPArrayConverter::convert(in, DataDirection::reverse, PHPArrayOptions());
    });
}

void BM_WritePHPSerialized(benchmark::State& state) {
    measure(state, jsonDocument(), [](const std::string& in) {
        return PHPSerializeConverter::convert(in, DataDirection::reverse, PHPSerializeOptions());
    });
}

// Sixty levels, each holding two references to the level before: 2^60 values
// once expanded, from 2 KB of text. It must be refused, and quickly.
void BM_RefuseSerializeReferenceBomb(benchmark::State& state) {
    std::string text = "a:61:{i:0;s:1:\"x\";";
    for (int k = 1; k <= 60; ++k) {
        const std::string previous = std::to_string(k + 1);
        text += "i:" + std::to_string(k) + ";a:2:{i:0;R:" + previous + ";i:1;R:" + previous + ";}";
    }
    text += "}";
    for (auto _ : state) {
        const DataConversion c = PHPSerializeConverter::convert(text, DataDirection::forward, PHPSerializeOptions());
        if (!c.error) {
            state.SkipWithError("the bomb was not refused");
            return;
        }
        benchmark::DoNotOptimize(c);
    }
}

}  // namespace

BENCHMARK(BM_ReadINI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEnv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProperties)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPHPLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPHPSerialized)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteINI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteEnv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProperties)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePHPLiteral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePHPSerialized)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseSerializeReferenceBomb)->Unit(benchmark::kMillisecond);
