// The panel reaches its link library libvalvecom.so by name at run time: the
// library is loaded at the first call of one of its functions and stays
// loaded, and each function is looked up by name at its first call, so a
// panel still starts with a library that lacks a function and fails only
// where that function is called.
#pragma once

#include "valvecom.h"

#include <QFunctionPointer>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace Valvecom {

// The library or one of its functions cannot be reached; raised in the
// calling routine. number() keeps the run-time error numbers the panel's
// logs have always shown.
class Missing : public std::runtime_error {
public:
    static constexpr int FileNotFound = 53;      // no library file in the search folders
    static constexpr int LoadFailed = 48;        // a file was found but does not load
    static constexpr int FunctionNotFound = 453; // the loaded library lacks the function

    Missing(int number, const QString& library, const QString& function, const QString& reason);
    int number() const { return number_; }
    // The library's path when it was found, else its file name.
    const QString& library() const { return library_; }
    // The function being called.
    const QString& function() const { return function_; }

private:
    int number_;
    QString library_;
    QString function_;
};

// Where the library is looked for, in this order: the program's folder, then
// ../share/valvepanel beside it.
QStringList searchFolders();
// The file name looked for, "libvalvecom.so" by default. Setting it (tests do)
// forgets the loaded library and every function found in it.
void setLibraryFileName(const QString& fileName);
QString libraryFileName();
// The folder the search starts from in place of the program's (empty: the
// program's again), so a test can lay out folders of its own. Forgets the
// loaded library as setLibraryFileName does.
void setProgramFolder(const QString& folder);
// The address of an exported function, loading the library first when needed.
// Throws Missing. For the user-interface thread only.
QFunctionPointer resolve(const char* function);

// A function of the library called through its exported name.
template <typename Signature> class Function;
template <typename Result, typename... Args> class Function<Result(Args...)> {
public:
    constexpr explicit Function(const char* name) : name_(name) {}
    Result operator()(Args... args) const {
        return reinterpret_cast<Result (*)(Args...)>(resolve(name_))(args...);
    }
    const char* name() const { return name_; }

private:
    const char* name_;
};

// Declared with the library's own prototype, so a wrapper cannot disagree with it.
#define VALVECOM_FUNCTION(name)                                                                              \
    inline constexpr Function<decltype(::name)> name {                                                       \
#name                                                                                                \
    }

// Decoding and building HART data.
VALVECOM_FUNCTION(getLongDIeeeINV);
VALVECOM_FUNCTION(getULongDIeeeINV);
VALVECOM_FUNCTION(getShortIeeeINV);
VALVECOM_FUNCTION(getUShortIeeeINV);
VALVECOM_FUNCTION(getBytesULongDIeeeINV);
VALVECOM_FUNCTION(getBytesUShortIeeeINV);
// Device dates.
VALVECOM_FUNCTION(DTSerial2DT);
VALVECOM_FUNCTION(DTSerial2DT2);
VALVECOM_FUNCTION(DT2DTSerial);
VALVECOM_FUNCTION(DT2DTSerial2);
// The about box.
VALVECOM_FUNCTION(getRcDLLVersion);
// The serial HART exchange under the panel's HART link.
VALVECOM_FUNCTION(OpenPortPath);
VALVECOM_FUNCTION(SetupPort);
VALVECOM_FUNCTION(SendReceiveCom);
VALVECOM_FUNCTION(ClosePort);

#undef VALVECOM_FUNCTION

} // namespace Valvecom
