#pragma once
// A receiver's proof of life for callbacks that outlive it. A timer or listener bound to a
// receiver that owns (or derives from) a LifeToken is skipped once the receiver is destroyed,
// instead of being called on freed memory.
#include <memory>

class LifeToken {
public:
    /// What a callback keeps: reads as expired once the token's owner is gone.
    class Watch {
    public:
        Watch() = default;
        bool IsExpired() const { return m_bWatching && m_pAlive.expired(); }

    private:
        friend class LifeToken;
        explicit Watch(const std::shared_ptr<const bool>& alive) : m_pAlive(alive), m_bWatching(true) {}
        std::weak_ptr<const bool> m_pAlive;
        bool m_bWatching = false;
    };

    // One small allocation per receiver, made when the receiver is made.
    LifeToken() : m_pAlive(std::make_shared<const bool>(true)) {}
    // A copy of a receiver is a different receiver: it gets its own life.
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    ~LifeToken() = default;

    Watch MakeWatch() const { return Watch(m_pAlive); }

private:
    std::shared_ptr<const bool> m_pAlive;
};
