// Loading a data pool file against its size: files of 16 to 4096 entries in
// the XML and the binary stream form, each entry either a 1 x 1 matrix with
// one value or a matrix of 4294967295 rows and 0 columns (no cells at all).
// Both kinds must load in time proportional to the bytes of the file; the
// counter "file_bytes" gives the size and the complexity fit the slope (run
// ./build/bench/bench/ondrivel_bench_data_pool_file).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BinaryStreamBuilder.h"
#include "GUIDataPool.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "ResourceTestWrappers.h"

namespace
{

enum EntryKind_t
{
    ENTRY_ONE_VALUE,
    ENTRY_ROWS_WITHOUT_COLUMNS
};

std::vector<unsigned char> XmlFile(int iEntries, EntryKind_t eKind)
{
    std::string kText = "<DataPool>\n<FileVersion>3</FileVersion>\n<IDofFirstEntry>0</IDofFirstEntry>\n"
                        "<NumberOfEntries>" +
                        std::to_string(iEntries) + "</NumberOfEntries>\n";
    for (int i = 0; i < iEntries; ++i)
    {
        kText += "<DataPoolEntry>\n<NumberOfObservers>0</NumberOfObservers>\n<Observers>\n</Observers>\n";
        if (eKind == ENTRY_ONE_VALUE)
        {
            kText += "<RowCount>1</RowCount>\n<ColumnCount>1</ColumnCount>\n<ClassVersion>2</ClassVersion>\n"
                     "<PropertyType>" + std::to_string(CGUIValue::ZOV_INT) + "</PropertyType>\n<PropertyValue>" +
                     std::to_string(i) + "</PropertyValue>\n";
        }
        else
        {
            kText += "<RowCount>4294967295</RowCount>\n<ColumnCount>0</ColumnCount>\n";
        }
        kText += "</DataPoolEntry>\n";
    }
    kText += "</DataPool>\n";
    return std::vector<unsigned char>(kText.begin(), kText.end());
}

std::vector<unsigned char> BinaryFile(int iEntries, EntryKind_t eKind)
{
    TestSupport::CBinaryBytes kBytes(false, 2, 3);
    kBytes.U32(0).U32(static_cast<uint32_t>(iEntries));
    for (int i = 0; i < iEntries; ++i)
    {
        kBytes.U32(0);
        if (eKind == ENTRY_ONE_VALUE)
        {
            kBytes.U32(1).U32(1).U32(2).U32(CGUIValue::ZOV_INT).U32(static_cast<uint32_t>(i));
        }
        else
        {
            kBytes.U32(0xFFFFFFFFu).U32(0);
        }
    }
    return kBytes.m_aubBytes;
}

/// Arguments: form (0 XML, 1 binary), entry kind, number of entries.
void BM_DataPoolFileLoad(benchmark::State& rkState)
{
    const bool bBinary = rkState.range(0) != 0;
    const EntryKind_t eKind = static_cast<EntryKind_t>(rkState.range(1));
    const int iEntries = static_cast<int>(rkState.range(2));
    TestSupport::CResourceTestScope<> kScope;
    CGUIDataPool::Init();
    const std::vector<unsigned char> kFile = bBinary ? BinaryFile(iEntries, eKind) : XmlFile(iEntries, eKind);
    kScope.Files().m_kFiles["pool"] = kFile;
    CGUIStreamReaderXML kXml;
    CGUIStreamReaderBinary* pkBinary = bBinary ? new CGUIStreamReaderBinary() : nullptr;
    for (auto _ : rkState)
    {
        if (!CGUIDataPool::ReadDataPoolFromFile(Zov_String("pool")))
        {
            rkState.SkipWithError("the file was refused");
            break;
        }
    }
    delete pkBinary;
    CGUIDataPool::DeInit();
    rkState.counters["file_bytes"] = static_cast<double>(kFile.size());
    rkState.SetBytesProcessed(static_cast<int64_t>(rkState.iterations()) * static_cast<int64_t>(kFile.size()));
    rkState.SetComplexityN(static_cast<int64_t>(kFile.size()));
    rkState.SetLabel(std::string(bBinary ? "binary " : "xml ") +
                     (eKind == ENTRY_ONE_VALUE ? "1x1 value" : "4294967295x0"));
}

/// One family per form and kind, so that each gets its own complexity fit.
int RegisterFamilies()
{
    for (int iForm = 0; iForm < 2; ++iForm)
    {
        for (int iKind : {ENTRY_ONE_VALUE, ENTRY_ROWS_WITHOUT_COLUMNS})
        {
            benchmark::internal::Benchmark* pkBench =
                benchmark::RegisterBenchmark("BM_DataPoolFileLoad", BM_DataPoolFileLoad);
            for (int iEntries = 16; iEntries <= 4096; iEntries *= 4)
            {
                pkBench->Args({iForm, iKind, iEntries});
            }
            pkBench->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
        }
    }
    return 0;
}

const int g_iFamilies = RegisterFamilies();

} // namespace

BENCHMARK_MAIN();
