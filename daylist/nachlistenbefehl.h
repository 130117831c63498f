#pragma once
// The common step after a list command of the day list changed entries
// ("Termine sortieren"): the view stays where it was, several marked days
// are offered to the multi-day save dialog (Form8, modal), the list is
// repainted and takes the focus, the alarm list is rebuilt and the
// wallpaper picture is marked out of date. In this order.

void dxButton14Click();
