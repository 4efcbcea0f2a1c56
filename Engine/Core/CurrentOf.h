#pragma once
// The one live implementation of an engine interface (the world behind ObjectHost, the input
// system behind InputRegistry, ...): it sets itself as it is made and clears itself as it goes,
// and the parts that know only the interface ask Current().
namespace eng {

template <class Interface>
class CurrentOf {
public:
    /// The live implementation (the one made last and still alive), or null.
    static Interface* Current() { return s_current; }

protected:
    CurrentOf() = default;
    ~CurrentOf() = default;
    CurrentOf(const CurrentOf&) = delete;
    CurrentOf& operator=(const CurrentOf&) = delete;
    static void SetCurrent(Interface* implementation) { s_current = implementation; }

private:
    inline static Interface* s_current = nullptr;
};

}  // namespace eng
