#pragma once
// Keeps the system and the display awake while a page streams: the screen
// saver off and the thread execution state "system and display required".
// What the user had is put back at the end, and an end without a beginning
// touches nothing, so a user who keeps the screen saver off keeps it off.
class CKeepAwake {
public:
    CKeepAwake() = default;
    ~CKeepAwake() { End(); }
    CKeepAwake(const CKeepAwake&) = delete;
    CKeepAwake& operator=(const CKeepAwake&) = delete;

    // Notes whether the screen saver is active, switches it off and asks for
    // the system and the display; a second Begin before End changes nothing.
    void Begin();
    // After a Begin: the screen saver as it was, the execution state cleared.
    void End();
    bool Held() const { return m_bHeld; }

private:
    bool m_bHeld = false;
    int m_bSaverWasActive = 0;
};
