"""The DOS scenario harness: one scenario run on DOSBox or DOSBox-X, its output checked."""
