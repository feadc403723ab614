// A UI Automation client, as a screen reader on Windows is one: it reads the
// program's window through the system's UI Automation (CUIAutomation, in
// uiautomationcore.dll), presses keys as a keyboard does (SendInput), and
// checks what it reads and is told against the layout table.
//
//   uia_client HWND LOG STEP...
//
// HWND is the program's window, 0x-prefixed as win_probe prints it. LOG is
// the file that the program's standard error goes to, with Wine's trace of
// its calls to UI Automation (WINEDEBUG=fixme+uiautomation). The steps, each
// done or waited for in turn:
//
//   controls            the window and its 44 controls below it, in the
//                       layout table's order: control type, name,
//                       description, whether enabled and focusable
//   tab_order           Tab round the window and Shift+Tab back, at the
//                       start and again with the Vertical selected: a focus
//                       event for each key, on the next control of the
//                       layout table's tab order that takes the focus
//   press:KEY           a key: Tab, shift+Tab, space, Return
//   type:TEXT           the text, key by key (digits, '.', letters)
//   focus:CONTROL       the next focus event is the control's (its name in
//                       the layout table)
//   name:CONTROL=TEXT   the control's name becomes TEXT
//   announced:SENTENCE  the next notification that the window raises says
//                       SENTENCE
//   dialog:TITLE=TEXT   a dialog window TITLE opens, with a text TEXT and an
//                       OK button, which gets the keyboard focus
//   keyboard_focus:CONTROL  the control has the keyboard focus, as its state
//                       says; the focus events up to then are let go
//
// After the last step no notification has come beyond those announced.
// Each failure is said on stdout; then the exit status is 1, 2 on bad usage.
//
// Wine 10's UiaRaiseNotificationEvent is a stub that delivers no event: a
// notification is read from Wine's trace of the program's call, which names
// the call a stub. Should a Wine deliver it, that line is gone and the step
// fails, saying so.

#include "window/layout.h"

#include "designs/calculate.h"

#include <windows.h>

#include <oleauto.h>
#include <uiautomation.h>
#include <wrl/client.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Microsoft::WRL::ComPtr;
using vantrelle::ControlKind;
using vantrelle::ControlRow;
using vantrelle::Role;

namespace {

// Long enough for anything a loaded machine has to do; a step that waits
// longer has hung, and says what it saw.
constexpr auto patience = std::chrono::seconds(30);

int failures = 0;

template <typename... Arguments>
void fail(const char* format, Arguments... arguments)
{
    std::printf("FAIL: ");
    std::printf(format, arguments...);
    std::printf("\n");
    std::fflush(stdout);
    ++failures;
}

bool check(HRESULT result, const char* what)
{
    if (SUCCEEDED(result))
        return true;
    fail("%s: HRESULT 0x%08lx", what, static_cast<unsigned long>(result));
    return false;
}

std::string utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                        size, nullptr, nullptr);
    return bytes;
}

std::wstring wide(std::string_view text)
{
    if (text.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring chars(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), chars.data(), size);
    return chars;
}

// --- Reading an element ---------------------------------------------------------

// A property: text as UTF-8, a number or a truth value in decimal; one the
// element does not give as "-". Wine 10 has no GetCurrentPropertyValue: its
// Ex form is what it answers.
std::string property(IUIAutomationElement* element, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED(element->GetCurrentPropertyValueEx(id, FALSE, &value)))
        return "?";
    std::string text = "-";
    if (value.vt == VT_BSTR)
        text = utf8({value.bstrVal, SysStringLen(value.bstrVal)});
    else if (value.vt == VT_I4)
        text = std::to_string(value.lVal);
    else if (value.vt == VT_BOOL)
        text = value.boolVal ? "1" : "0";
    VariantClear(&value);
    return text;
}

// The object name that Qt's automation id ends in: Qt 6.4 joins the names
// from the window down ("Form1.Label9"), Qt 6.8 from the application.
std::string objectName(IUIAutomationElement* element)
{
    const std::string id = property(element, UIA_AutomationIdPropertyId);
    const std::size_t dot = id.rfind('.');
    return dot == std::string::npos ? id : id.substr(dot + 1);
}

// What a failure message shows of an element.
std::string described(IUIAutomationElement* element)
{
    return property(element, UIA_ControlTypePropertyId) + " \"" +
           property(element, UIA_NamePropertyId) + "\" (" +
           property(element, UIA_AutomationIdPropertyId) + ")";
}

std::vector<ComPtr<IUIAutomationElement>> descendants(IUIAutomation* automation,
                                                      IUIAutomationElement* element)
{
    std::vector<ComPtr<IUIAutomationElement>> found;
    ComPtr<IUIAutomationCondition> everything;
    ComPtr<IUIAutomationElementArray> array;
    int length = 0;
    if (!check(automation->CreateTrueCondition(&everything), "CreateTrueCondition") ||
        !check(element->FindAll(TreeScope_Descendants, everything.Get(), &array), "FindAll") ||
        !check(array->get_Length(&length), "IUIAutomationElementArray::get_Length"))
        return found;
    for (int i = 0; i < length; ++i) {
        ComPtr<IUIAutomationElement> child;
        if (check(array->GetElement(i, &child), "IUIAutomationElementArray::GetElement"))
            found.push_back(child);
    }
    return found;
}

// --- Focus events ---------------------------------------------------------------

struct FocusEvent {
    std::string objectName;
    std::string name;
    std::string controlType;
};

// Every focus change UI Automation tells of, in order, read as it comes. A
// COM object ends by Release(), never by delete: no destructor is virtual.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class FocusEvents : public IUIAutomationFocusChangedEventHandler {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IUIAutomationFocusChangedEventHandler)) {
            *object = static_cast<IUIAutomationFocusChangedEventHandler*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // It lives as long as the client: UI Automation's references count for
    // nothing.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) override
    {
        FocusEvent event{objectName(sender), property(sender, UIA_NamePropertyId),
                         property(sender, UIA_ControlTypePropertyId)};
        const std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        m_arrived.notify_all();
        return S_OK;
    }

    /// The next event, or none if it does not come.
    std::optional<FocusEvent> next()
    {
        std::unique_lock lock(m_mutex);
        if (!m_arrived.wait_for(lock, patience, [this] { return !m_events.empty(); }))
            return std::nullopt;
        FocusEvent event = m_events.front();
        m_events.pop_front();
        return event;
    }

    /// Lets the events that have come go.
    void forget()
    {
        const std::lock_guard lock(m_mutex);
        m_events.clear();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<FocusEvent> m_events;
};
#pragma GCC diagnostic pop

// --- Notifications, from Wine's trace -------------------------------------------

struct Notification {
    std::string provider;
    int kind = -1;
    int processing = -1;
    std::string displayString;
    bool stub = false;
};

// A string as Wine's debugstr_w writes it, L"..." with C escapes, from
// where it starts; moves past it.
std::optional<std::string> traceString(std::string_view& text)
{
    if (!text.starts_with("L\""))
        return std::nullopt;
    text.remove_prefix(2);
    std::string value;
    while (!text.empty() && text.front() != '"') {
        char c = text.front();
        text.remove_prefix(1);
        if (c == '\\' && !text.empty()) {
            c = text.front();
            text.remove_prefix(1);
            if (c == 'n')
                c = '\n';
            else if (c == 't')
                c = '\t';
        }
        value += c;
    }
    if (text.empty())
        return std::nullopt;
    text.remove_prefix(1);
    return value;
}

// "...:fixme:uiautomation:UiaRaiseNotificationEvent (PROVIDER, KIND,
// PROCESSING, L"DISPLAY", L"ACTIVITY"): stub"
std::optional<Notification> notificationIn(std::string_view line)
{
    constexpr std::string_view call = "UiaRaiseNotificationEvent (";
    const std::size_t at = line.find(call);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(at + call.size());
    Notification notification;
    const std::size_t comma = rest.find(", ");
    if (comma == std::string_view::npos)
        return notification;
    notification.provider = std::string(rest.substr(0, comma));
    rest.remove_prefix(comma + 2);
    if (std::sscanf(std::string(rest).c_str(), "%d, %d, ", &notification.kind,
                    &notification.processing) != 2)
        return notification;
    for (int commas = 0; commas < 2 && !rest.empty(); rest.remove_prefix(1))
        commas += rest.front() == ',';
    rest.remove_prefix(std::min<std::size_t>(1, rest.size())); // the blank
    if (auto display = traceString(rest))
        notification.displayString = *display;
    notification.stub = rest.find("): stub") != std::string_view::npos;
    return notification;
}

// The program's standard error as it grows: each notification line, in order.
class TraceLog {
public:
    explicit TraceLog(std::wstring path) : m_path(std::move(path)) {}

    /// The next notification the program raised, or none if none comes.
    std::optional<Notification> next()
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            readNewLines();
            if (!m_notifications.empty()) {
                Notification notification = m_notifications.front();
                m_notifications.pop_front();
                return notification;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            Sleep(20);
        }
    }

    /// Those that have come and were not taken.
    std::deque<Notification> remaining()
    {
        readNewLines();
        return m_notifications;
    }

private:
    void readNewLines()
    {
        const HANDLE file = CreateFileW(m_path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return;
        LARGE_INTEGER offset;
        offset.QuadPart = static_cast<LONGLONG>(m_read);
        SetFilePointerEx(file, offset, nullptr, FILE_BEGIN);
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            m_read += got;
            m_partial.append(buffer, got);
        }
        CloseHandle(file);
        std::size_t end;
        while ((end = m_partial.find('\n')) != std::string::npos) {
            if (auto notification = notificationIn(std::string_view(m_partial).substr(0, end)))
                m_notifications.push_back(*notification);
            m_partial.erase(0, end + 1);
        }
    }

    std::wstring m_path;
    std::size_t m_read = 0;
    std::string m_partial;
    std::deque<Notification> m_notifications;
};

// --- Keys -----------------------------------------------------------------------

bool sendKey(WORD key, bool shift)
{
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (shift)
        add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift)
        add(VK_SHIFT, true);
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
}

struct NamedKey {
    std::string_view name;
    WORD key;
    bool shift;
};

constexpr NamedKey namedKeys[] = {
    {"Tab", VK_TAB, false},
    {"shift+Tab", VK_TAB, true},
    {"space", VK_SPACE, false},
    {"Return", VK_RETURN, false},
};

bool press(std::string_view name)
{
    for (const NamedKey& named : namedKeys)
        if (named.name == name)
            return sendKey(named.key, named.shift);
    fail("no key %.*s", static_cast<int>(name.size()), name.data());
    return false;
}

bool type(std::string_view text)
{
    for (const char c : text) {
        bool sent = false;
        if ((c >= '0' && c <= '9'))
            sent = sendKey(static_cast<WORD>(c), false);
        else if (c == '.')
            sent = sendKey(VK_OEM_PERIOD, false);
        else if (c >= 'a' && c <= 'z')
            sent = sendKey(static_cast<WORD>(c - 'a' + 'A'), false);
        else if (c >= 'A' && c <= 'Z')
            sent = sendKey(static_cast<WORD>(c), true);
        if (!sent) {
            fail("could not type '%c' of \"%.*s\"", c, static_cast<int>(text.size()), text.data());
            return false;
        }
    }
    return true;
}

// --- The layout table -----------------------------------------------------------

long controlType(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button: return UIA_ButtonControlTypeId;
    case ControlKind::TextBox: return UIA_EditControlTypeId;
    case ControlKind::Label: return UIA_TextControlTypeId;
    case ControlKind::Line: break;
    }
    return UIA_SeparatorControlTypeId;
}

bool takesFocus(const ControlRow& row)
{
    return row.kind() == ControlKind::Button || row.kind() == ControlKind::TextBox;
}

// The name a screen reader gives the control: its accessible name, or else
// its caption.
std::string nameOf(const ControlRow& row)
{
    return std::string(row.accessibleName.empty() ? row.text : row.accessibleName);
}

// A frequency field is described by the frequencies it takes.
std::string descriptionOf(const ControlRow& row)
{
    if (row.role == Role::FrequencyField)
        return "From " + std::string(vantrelle::frequencyRange);
    return std::string(row.accessibleDescription);
}

// The controls that Tab visits, in tab order: with a design selected only
// its own frequency field is enabled, at the start those the table enables.
std::vector<const ControlRow*> focusOrder(const vantrelle::Design* selected)
{
    std::vector<const ControlRow*> order;
    for (const ControlRow& candidate : vantrelle::layoutTable()) {
        const bool enabled = candidate.role == Role::FrequencyField && selected
                                 ? candidate.design == selected
                                 : candidate.enabled;
        if (takesFocus(candidate) && enabled)
            order.push_back(&candidate);
    }
    std::ranges::sort(order, {}, &ControlRow::tab);
    return order;
}

// --- The steps ------------------------------------------------------------------

class Client {
public:
    Client(IUIAutomation* automation, HWND window, std::wstring log)
        : m_automation(automation), m_window(window), m_log(std::move(log))
    {
    }

    bool start()
    {
        if (!check(m_automation->ElementFromHandle(m_window, &m_root), "ElementFromHandle"))
            return false;
        for (const ComPtr<IUIAutomationElement>& element : descendants(m_automation, m_root.Get()))
            m_controls.emplace_back(objectName(element.Get()), element);
        return check(m_automation->AddFocusChangedEventHandler(nullptr, &m_focus),
                     "AddFocusChangedEventHandler");
    }

    void stop() { m_automation->RemoveAllEventHandlers(); }

    bool step(std::string_view step);

    // Nothing was announced beyond what the steps took. Reading the window's
    // name waits for the program to answer, which it does only once it has
    // done what the last key asked for.
    void nothingMoreAnnounced()
    {
        property(m_root.Get(), UIA_NamePropertyId);
        for (const Notification& notification : m_log.remaining())
            fail("a notification beyond those expected: \"%s\"", notification.displayString.c_str());
    }

private:
    IUIAutomationElement* control(std::string_view name)
    {
        for (const auto& [objectName, element] : m_controls)
            if (objectName == name)
                return element.Get();
        fail("the window has no control %.*s", static_cast<int>(name.size()), name.data());
        return nullptr;
    }

    void controls();
    void tabOrder();
    bool focus(std::string_view name);
    void name(std::string_view name, std::string_view text);
    void announced(std::string_view sentence);
    void dialog(std::string_view title, std::string_view text);
    bool hasKeyboardFocus(IUIAutomationElement* element);
    void keyboardFocus(std::string_view name);

    IUIAutomation* m_automation;
    HWND m_window;
    TraceLog m_log;
    ComPtr<IUIAutomationElement> m_root;
    std::vector<std::pair<std::string, ComPtr<IUIAutomationElement>>> m_controls;
    FocusEvents m_focus;
    bool m_saidWhereNotificationsComeFrom = false;
};

// The window, then each of its controls against its row, in the table's order.
void Client::controls()
{
    const std::string rootType = property(m_root.Get(), UIA_ControlTypePropertyId);
    const std::string rootName = property(m_root.Get(), UIA_NamePropertyId);
    if (rootType != std::to_string(UIA_WindowControlTypeId) || rootName != "Vantrelle" ||
        objectName(m_root.Get()) != "Form1")
        fail("the window is %s, not a window \"Vantrelle\" (Form1)", described(m_root.Get()).c_str());

    const std::span<const ControlRow> rows = vantrelle::layoutTable();
    if (m_controls.size() != rows.size())
        fail("%zu elements below the window, not the layout table's %zu controls", m_controls.size(),
             rows.size());
    const int before = failures;
    int focusable = 0;
    for (std::size_t i = 0; i < std::min(rows.size(), m_controls.size()); ++i) {
        const ControlRow& expected = rows[i];
        IUIAutomationElement* element = m_controls[i].second.Get();
        const std::string name(expected.name);
        const auto compare = [&](const char* what, const std::string& got, const std::string& want) {
            if (got != want)
                fail("%s (element %zu): %s \"%s\", not \"%s\"", name.c_str(), i, what, got.c_str(),
                     want.c_str());
        };
        compare("automation id ending in", m_controls[i].first, name);
        compare("control type", property(element, UIA_ControlTypePropertyId),
                std::to_string(controlType(expected.kind())));
        compare("name", property(element, UIA_NamePropertyId), nameOf(expected));
        compare("full description", property(element, UIA_FullDescriptionPropertyId),
                descriptionOf(expected));
        compare("enabled", property(element, UIA_IsEnabledPropertyId), expected.enabled ? "1" : "0");
        compare("keyboard focusable", property(element, UIA_IsKeyboardFocusablePropertyId),
                takesFocus(expected) ? "1" : "0");
        focusable += takesFocus(expected);
    }
    if (failures == before)
        std::printf("The window \"Vantrelle\" and its %zu controls, %d of them focusable, read as "
                    "the layout table has them\n",
                    m_controls.size(), focusable);
}

// Tab round and Shift+Tab back through the controls that take the focus,
// from the one that has it: each key one focus event, on the next of them.
void Client::tabOrder()
{
    std::vector<std::string> visited;
    const auto round = [&](const std::vector<const ControlRow*>& order, std::string_view from) {
        const auto at = std::ranges::find(order, from, &ControlRow::name);
        if (at == order.end())
            return fail("%.*s takes no focus", static_cast<int>(from.size()), from.data());
        const std::size_t start = static_cast<std::size_t>(at - order.begin());
        const std::size_t count = order.size();
        for (std::size_t i = 1; i <= count; ++i) {
            const std::string_view next = order[(start + i) % count]->name;
            if (!press("Tab") || !focus(next))
                return;
            visited.emplace_back(next);
        }
        for (std::size_t i = 1; i <= count; ++i) {
            const std::string_view next = order[(start + count - i) % count]->name;
            if (!press("shift+Tab") || !focus(next))
                return;
        }
    };
    const ControlRow& vertical = vantrelle::controlOf(vantrelle::verticalDesign, Role::SelectButton);
    const ControlRow& verticalField =
        vantrelle::controlOf(vantrelle::verticalDesign, Role::FrequencyField);
    round(focusOrder(nullptr), vertical.name);
    // Space on the Vertical selects it: its field gets the focus, the other
    // two frequency fields none.
    if (press("space") && focus(verticalField.name)) {
        visited.emplace_back(verticalField.name);
        round(focusOrder(&vantrelle::verticalDesign), verticalField.name);
    }
    std::ranges::sort(visited);
    const auto [last, end] = std::ranges::unique(visited);
    visited.erase(last, end);
    std::size_t focusable = 0;
    for (const ControlRow& candidate : vantrelle::layoutTable())
        focusable += takesFocus(candidate);
    if (visited.size() != focusable)
        fail("Tab reached %zu controls, not all %zu that take the focus", visited.size(), focusable);
    else
        std::printf("Tab and Shift+Tab: one focus event a key, through all %zu controls that take "
                    "the focus, in the layout table's tab order\n",
                    focusable);
}

bool Client::focus(std::string_view name)
{
    const std::optional<FocusEvent> event = m_focus.next();
    if (!event) {
        fail("no focus event came for %.*s", static_cast<int>(name.size()), name.data());
        return false;
    }
    if (event->objectName != name) {
        fail("the focus went to \"%s\" (%s), not to %.*s", event->name.c_str(),
             event->objectName.c_str(), static_cast<int>(name.size()), name.data());
        return false;
    }
    return true;
}

void Client::name(std::string_view control, std::string_view text)
{
    IUIAutomationElement* element = this->control(control);
    if (!element)
        return;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::string name;
    while ((name = property(element, UIA_NamePropertyId)) != text &&
           std::chrono::steady_clock::now() < deadline)
        Sleep(20);
    if (name != text)
        fail("%.*s is named \"%s\", not \"%.*s\"", static_cast<int>(control.size()), control.data(),
             name.c_str(), static_cast<int>(text.size()), text.data());
}

// The next notification: from the window's element, of the kind Other,
// processed All, with the sentence.
void Client::announced(std::string_view sentence)
{
    const std::optional<Notification> notification = m_log.next();
    if (!notification) {
        fail("no notification came for \"%.*s\"", static_cast<int>(sentence.size()), sentence.data());
        return;
    }
    if (!m_saidWhereNotificationsComeFrom) {
        m_saidWhereNotificationsComeFrom = true;
        if (notification->stub)
            std::printf("This Wine's UiaRaiseNotificationEvent is a stub: it delivers no event to a "
                        "client, as Windows does to NVDA and Narrator. The notifications are read "
                        "from Wine's trace of the program's calls.\n");
        else
            fail("Wine's trace no longer calls UiaRaiseNotificationEvent a stub: this Wine may "
                 "deliver the event, and the client should receive it");
    }
    if (notification->displayString != sentence)
        fail("the notification says \"%s\", not \"%.*s\"", notification->displayString.c_str(),
             static_cast<int>(sentence.size()), sentence.data());
    if (notification->provider.empty() || notification->provider.find_first_not_of('0') ==
                                              std::string::npos)
        fail("the notification \"%s\" comes from no element", notification->displayString.c_str());
    if (notification->kind != NotificationKind_Other ||
        notification->processing != NotificationProcessing_All)
        fail("the notification \"%s\" is of kind %d, processed %d, not Other (%d), All (%d)",
             notification->displayString.c_str(), notification->kind, notification->processing,
             NotificationKind_Other, NotificationProcessing_All);
    else
        std::printf("announced: \"%s\"\n", notification->displayString.c_str());
}

// The dialog is a window of its own, modal, with the message and an OK
// button, which takes the focus.
void Client::dialog(std::string_view title, std::string_view text)
{
    const std::wstring wideTitle = wide(title);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    HWND window = nullptr;
    while (!(window = FindWindowW(nullptr, wideTitle.c_str())) &&
           std::chrono::steady_clock::now() < deadline)
        Sleep(20);
    if (!window)
        return fail("no window \"%.*s\" opened", static_cast<int>(title.size()), title.data());
    ComPtr<IUIAutomationElement> box;
    if (!check(m_automation->ElementFromHandle(window, &box), "ElementFromHandle (the dialog)"))
        return;
    if (property(box.Get(), UIA_ControlTypePropertyId) != std::to_string(UIA_WindowControlTypeId) ||
        property(box.Get(), UIA_NamePropertyId) != title ||
        property(box.Get(), UIA_IsDialogPropertyId) != "1")
        fail("\"%.*s\" is %s, dialog %s: not a dialog window of that name",
             static_cast<int>(title.size()), title.data(), described(box.Get()).c_str(),
             property(box.Get(), UIA_IsDialogPropertyId).c_str());
    bool message = false;
    ComPtr<IUIAutomationElement> okButton;
    std::string seen;
    for (const ComPtr<IUIAutomationElement>& element : descendants(m_automation, box.Get())) {
        const std::string type = property(element.Get(), UIA_ControlTypePropertyId);
        const std::string name = property(element.Get(), UIA_NamePropertyId);
        message |= type == std::to_string(UIA_TextControlTypeId) && name == text;
        if (type == std::to_string(UIA_ButtonControlTypeId) && name == "OK")
            okButton = element;
        seen += " " + described(element.Get());
    }
    if (!message || !okButton) {
        fail("\"%.*s\" holds no text \"%.*s\" and OK button:%s", static_cast<int>(title.size()),
             title.data(), static_cast<int>(text.size()), text.data(), seen.c_str());
        return;
    }
    if (!hasKeyboardFocus(okButton.Get()))
        return fail("the dialog's OK button does not get the keyboard focus");
    std::printf("\"%.*s\": a dialog with \"%.*s\" and OK, which has the keyboard focus\n",
                static_cast<int>(title.size()), title.data(), static_cast<int>(text.size()),
                text.data());
}

// Whether the element gets the keyboard focus, waited for.
bool Client::hasKeyboardFocus(IUIAutomationElement* element)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (property(element, UIA_HasKeyboardFocusPropertyId) != "1")
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        else
            Sleep(20);
    return true;
}

// Where a window's change brings focus events for the window as well as for
// its focused control, in the order Qt and Wine happen to send them, the
// state is waited for, and the events are let go.
void Client::keyboardFocus(std::string_view name)
{
    IUIAutomationElement* element = control(name);
    if (!element)
        return;
    if (!hasKeyboardFocus(element))
        fail("%.*s does not get the keyboard focus", static_cast<int>(name.size()), name.data());
    m_focus.forget();
}

bool Client::step(std::string_view step)
{
    const std::size_t colon = step.find(':');
    const std::string_view what = step.substr(0, colon);
    const std::string_view argument = colon == std::string_view::npos ? "" : step.substr(colon + 1);
    const std::size_t equals = argument.find('=');
    const std::string_view left = argument.substr(0, equals);
    const std::string_view right =
        equals == std::string_view::npos ? "" : argument.substr(equals + 1);
    if (step == "controls")
        controls();
    else if (step == "tab_order")
        tabOrder();
    else if (what == "press" && colon != std::string_view::npos)
        press(argument);
    else if (what == "type" && colon != std::string_view::npos)
        type(argument);
    else if (what == "focus" && colon != std::string_view::npos)
        focus(argument);
    else if (what == "name" && equals != std::string_view::npos)
        name(left, right);
    else if (what == "announced" && colon != std::string_view::npos)
        announced(argument);
    else if (what == "keyboard_focus" && colon != std::string_view::npos)
        keyboardFocus(argument);
    else if (what == "dialog" && equals != std::string_view::npos)
        dialog(left, right);
    else
        return false;
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: uia_client HWND LOG STEP...\n");
        return 2;
    }
    const HWND window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::wcstoull(argv[1], nullptr, 0)));
    if (!IsWindow(window)) {
        fail("%ls is no window", argv[1]);
        return 1;
    }
    if (!check(CoInitializeEx(nullptr, COINIT_MULTITHREADED), "CoInitializeEx"))
        return 1;
    int status = 1;
    {
        ComPtr<IUIAutomation> automation;
        if (check(CoCreateInstance(__uuidof(CUIAutomation), nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&automation)),
                  "CoCreateInstance(CLSID_CUIAutomation)")) {
            Client client(automation.Get(), window, argv[2]);
            bool usage = false;
            if (client.start()) {
                for (int i = 3; i < argc && !usage; ++i) {
                    const std::string step = utf8(argv[i]);
                    usage = !client.step(step);
                    if (usage)
                        std::fprintf(stderr, "uia_client: no step %s\n", step.c_str());
                }
                if (!usage)
                    client.nothingMoreAnnounced();
            }
            client.stop();
            status = usage ? 2 : failures == 0 ? 0 : 1;
        }
    }
    CoUninitialize();
    return status;
}
