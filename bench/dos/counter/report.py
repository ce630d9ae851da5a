"""The counters' table: each case's figure beside its budget, and which cases are over."""


def table(rows, budgets, widths, beside=None):
    """Prints rows of (case, figure, detail) with columns widths (case, figure) wide; beside, a
    (label, {case: figure}) of another build, gets a column of its own. Returns the cases over budget."""
    case_width, figure_width = widths
    over = []
    other_head = f"  {beside[0]:>{figure_width}}" if beside else ""
    print(f"{'case':<{case_width}} {'instructions':>{figure_width}}  {'budget':>6}{other_head}  detail")
    for case, figure, detail in rows:
        budget = budgets.get(case)
        if budget is not None and figure > budget:
            over.append(case)
        other_figure = f"  {beside[1].get(case, '')!s:>{figure_width}}" if beside else ""
        print(f"{case:<{case_width}} {figure!s:>{figure_width}}  {budget if budget else '':>6}{other_figure}"
              f"  {detail}")
    return over
