#pragma once

namespace Tessaly::API
{

// Logs the exception currently being handled; called only from a catch block.
void LogEscapedException(const char* function, const char* file, int line) noexcept;

}

// No exception may cross the C API. Every export is a function-try-block ending in
// one of these, so whatever escapes its body is logged under the export's name and
// turned into the export's failure result:
//   bool CAM_Something(...) try { ... } TESSALY_API_CATCH(false)
#define TESSALY_API_CATCH(failure)                                              \
    catch (...)                                                                \
    {                                                                          \
        ::Tessaly::API::LogEscapedException(__func__, __FILE__, __LINE__);     \
        return failure;                                                        \
    }

#define TESSALY_API_CATCH_VOID                                                 \
    catch (...)                                                                \
    {                                                                          \
        ::Tessaly::API::LogEscapedException(__func__, __FILE__, __LINE__);     \
    }
