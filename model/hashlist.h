#pragma once
// A string-keyed table with a fixed number of buckets, each bucket an
// unbalanced binary search tree ordered by a comparison function. The day
// cache uses it keyed by the formatted date. The list never owns what its
// data values point to; with a shared_ptr as data type it holds one share.

#include <QString>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

// The hash function must return a value >= 0.
using THashFunc = int (*)(const QString& s);
// Key comparison: < 0, 0, > 0.
using TCompareFunc = int (*)(const QString& l, const QString& r);

// Rotating hash over the UTF-16 code units, 31 bits.
int DefaultHash(const QString& s);
// Ordinal, case-sensitive comparison by UTF-16 code units.
int DefaultCompare(const QString& l, const QString& r);

// The error raised by the list; what() holds the UTF-8 form of Nachricht.
class EHashList : public std::runtime_error {
public:
    explicit EHashList(const QString& nachricht);
    QString Nachricht;
};

// Daten is the stored value (an untyped pointer by default); an empty value
// (Daten{}) stands for "no data".
template <typename Daten = void*>
class THashList {
public:
    struct THashNode {
        QString Str;
        Daten Ptr{};
        THashNode* Left = nullptr;
        THashNode* Right = nullptr;
    };

    // Callback of Iterate: false stops the walk; it may change the data.
    using TIterateFunc = std::function<bool(void* AUserData, const QString& AStr, Daten& APtr)>;

    explicit THashList(int AHashSize, TCompareFunc ACompareFunc = nullptr, THashFunc AHashFunc = nullptr)
        : FHashFunc(AHashFunc ? AHashFunc : &DefaultHash),
          FCompareFunc(ACompareFunc ? ACompareFunc : &DefaultCompare)
    {
        SetHashSize(AHashSize < 1 ? 1 : AHashSize);
    }
    THashList(const THashList&) = delete;
    THashList& operator=(const THashList&) = delete;
    virtual ~THashList()
    {
        Clear();
        SetHashSize(0);
    }

    int Count() const { return FCount; }
    int HashSize() const { return FHashSize; }

    void Add(const QString& s, const Daten& p)
    {
        THashNode** link = FindLink(s);
        if (*link)
            throw EHashList(QStringLiteral("Duplicate hash list entry: %1").arg(s));
        THashNode* n = AllocNode();
        n->Str = s;
        n->Ptr = p;
        *link = n;
        ++FCount;
    }

    bool Has(const QString& s) const { return *FindLink(s) != nullptr; }

    bool Find(const QString& s, Daten& p) const
    {
        THashNode* n = *FindLink(s);
        if (!n)
            return false;
        p = n->Ptr;
        return true;
    }

    Daten GetData(const QString& s) const
    {
        THashNode* n = *FindLink(s);
        return n ? n->Ptr : Daten{};
    }

    Daten Remove(const QString& s)
    {
        THashNode** link = FindLink(s);
        if (!*link)
            throw EHashList(QStringLiteral("Tried to remove invalid node: %1").arg(s));
        Daten p = (*link)->Ptr;
        DeleteLink(link);
        return p;
    }

    // Deletes every node whose data equals p. The links are collected in
    // pre-order and deleted last-found first, so each node goes after the
    // nodes below it and no collected link moves before its turn.
    void RemoveData(const Daten& p)
    {
        std::vector<THashNode**> links;
        for (int i = 0; i < FHashSize; ++i)
            SammleLinks(&FList[i], p, links);
        for (auto it = links.rbegin(); it != links.rend(); ++it)
            DeleteLink(*it);
    }

    // Visits buckets from index 0 up, each tree in pre-order, until the
    // callback returns false.
    void Iterate(void* AUserData, const TIterateFunc& AIterateFunc)
    {
        for (int i = 0; i < FHashSize; ++i)
            if (!IterateTree(FList[i], AUserData, AIterateFunc))
                return;
    }

    // The same with a method of an object.
    template <typename Objekt>
    void IterateMethod(void* AUserData, Objekt* objekt,
                       bool (Objekt::*AIterateMethod)(void*, const QString&, Daten&))
    {
        Iterate(AUserData, [objekt, AIterateMethod](void* u, const QString& s, Daten& p) {
            return (objekt->*AIterateMethod)(u, s, p);
        });
    }

    // Reverse lookup: the key of the first visited node holding p.
    bool FindData(const Daten& p, QString& s)
    {
        bool gefunden = false;
        Iterate(nullptr, [&](void*, const QString& key, Daten& data) {
            if (!(data == p))
                return true;
            s = key;
            gefunden = true;
            return false;
        });
        return gefunden;
    }

    // Releases every node (not what the data points to); the buckets stay.
    // The buckets are walked through a local range, so that the walk over
    // the many empty buckets of the day cache is a tight loop that reads
    // nothing but the buckets.
    void Clear()
    {
        THashNode** const ende = FList + FHashSize;
        for (THashNode** b = FList; b != ende; ++b)
            if (*b)
                DisposeTree(*b);
        FCount = 0;
    }

protected:
    virtual THashNode* AllocNode() { return new THashNode; }
    virtual void FreeNode(THashNode* node) { delete node; }

private:
    THashFunc FHashFunc;
    TCompareFunc FCompareFunc;
    int FHashSize = 0;
    int FCount = 0;
    THashNode** FList = nullptr;
    bool FLeftDelete = false;

    void SetHashSize(int n)
    {
        delete[] FList;
        FList = n > 0 ? new THashNode*[static_cast<std::size_t>(n)]() : nullptr;
        FHashSize = n;
    }

    THashNode** FindLink(const QString& s) const
    {
        THashNode** link = &FList[static_cast<unsigned>(FHashFunc(s)) % static_cast<unsigned>(FHashSize)];
        while (*link) {
            const int c = FCompareFunc(s, (*link)->Str);
            if (c < 0)
                link = &(*link)->Left;
            else if (c > 0)
                link = &(*link)->Right;
            else
                break;
        }
        return link;
    }

    // Unlinks the node held by link. Deletions alternate between putting the
    // in-order successor and the in-order predecessor in its place, which
    // keeps the trees from leaning to one side.
    void DeleteLink(THashNode** link)
    {
        FLeftDelete = !FLeftDelete;
        THashNode* n = *link;
        if (FLeftDelete) {
            if (!n->Right) {
                *link = n->Left;
            } else if (!n->Right->Left) {
                n->Right->Left = n->Left;
                *link = n->Right;
            } else {
                THashNode* q = n->Right;
                THashNode* m = q->Left;
                while (m->Left) {
                    q = m;
                    m = m->Left;
                }
                m->Left = n->Left;
                q->Left = m->Right;
                m->Right = n->Right;
                *link = m;
            }
        } else {
            if (!n->Left) {
                *link = n->Right;
            } else if (!n->Left->Right) {
                n->Left->Right = n->Right;
                *link = n->Left;
            } else {
                THashNode* q = n->Left;
                THashNode* m = q->Right;
                while (m->Right) {
                    q = m;
                    m = m->Right;
                }
                m->Right = n->Right;
                q->Right = m->Left;
                m->Left = n->Left;
                *link = m;
            }
        }
        --FCount;
        FreeNode(n);
    }

    void DisposeTree(THashNode*& link)
    {
        if (!link)
            return;
        DisposeTree(link->Left);
        DisposeTree(link->Right);
        FreeNode(link);
        link = nullptr;
    }

    void SammleLinks(THashNode** link, const Daten& p, std::vector<THashNode**>& links)
    {
        if (!*link)
            return;
        if ((*link)->Ptr == p)
            links.push_back(link);
        SammleLinks(&(*link)->Left, p, links);
        SammleLinks(&(*link)->Right, p, links);
    }

    bool IterateTree(THashNode* n, void* u, const TIterateFunc& f)
    {
        if (!n)
            return true;
        if (!f(u, n->Str, n->Ptr))
            return false;
        return IterateTree(n->Left, u, f) && IterateTree(n->Right, u, f);
    }
};
