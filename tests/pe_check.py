#!/usr/bin/env python3
"""Placeholder until the PE check lands."""
