#include "announcer.h"

#include <QAccessible>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QGuiApplication>

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>
#endif

namespace vantrelle {

// NVDA and Narrator speak a UI Automation notification event as it comes,
// wherever the focus is: its display string is the sentence. It comes from
// the window's element, of the kind "other", processed "all" (said after
// what is being said, none dropped for a later one): what Qt 6.8 raises for
// a polite QAccessibleAnnouncementEvent. Qt raises it only once a UI
// Automation client has asked for the window, and while one listens.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void notifySystem(QWidget& window, const QString& sentence)
{
    QAccessibleAnnouncementEvent event(&window, sentence);
    QAccessible::updateAccessibility(&event);
}

#else

namespace {

// Qt 6.4 raises no notification for an announcement: the call is made here,
// with the arguments Qt 6.8 gives it. uiautomationcore.dll is looked up when
// the first sentence comes, as Qt looks it up: mingw-w64 10 declares neither
// the call nor its argument types, and has no import library for it.
constexpr int notificationKindOther = 4;     // NotificationKind_Other
constexpr int notificationProcessingAll = 2; // NotificationProcessing_All

struct UiAutomationCalls {
    BOOL(WINAPI* clientsAreListening)() = nullptr;
    HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;
    HRESULT(WINAPI* raiseNotificationEvent)(IRawElementProviderSimple*, int, int, BSTR, BSTR) = nullptr;
};

template <typename Function>
void resolve(HMODULE library, const char* name, Function& function)
{
    // Through void (*)(), which GCC lets any function pointer become.
    function = reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

const UiAutomationCalls& uiAutomation()
{
    static const UiAutomationCalls calls = [] {
        UiAutomationCalls found;
        if (const HMODULE library = LoadLibraryExW(L"uiautomationcore.dll", nullptr,
                                                   LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            resolve(library, "UiaClientsAreListening", found.clientsAreListening);
            resolve(library, "UiaHostProviderFromHwnd", found.hostProviderFromHwnd);
            resolve(library, "UiaRaiseNotificationEvent", found.raiseNotificationEvent);
        }
        return found;
    }();
    return calls;
}

} // namespace

void notifySystem(QWidget& window, const QString& sentence)
{
    // Only Qt's Windows platform gives the window a handle that UI
    // Automation knows; the offscreen one of the tests has none.
    if (QGuiApplication::platformName() != QLatin1String("windows") || !window.windowHandle())
        return;
    const UiAutomationCalls& uia = uiAutomation();
    if (!uia.clientsAreListening || !uia.hostProviderFromHwnd || !uia.raiseNotificationEvent ||
        !uia.clientsAreListening())
        return;
    // The window's element, which Qt's own provider serves.
    IRawElementProviderSimple* provider = nullptr;
    if (FAILED(uia.hostProviderFromHwnd(reinterpret_cast<HWND>(window.winId()), &provider)) ||
        !provider)
        return;
    BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(sentence.utf16()),
                                  static_cast<UINT>(sentence.size()));
    BSTR activity = SysAllocString(L"");
    uia.raiseNotificationEvent(provider, notificationKindOther, notificationProcessingAll, text,
                               activity);
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
}

#endif

} // namespace vantrelle
